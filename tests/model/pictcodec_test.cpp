#include "model/pict/packbits.h"
#include "model/pict/pictcodec.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Noise on the left, long runs on the right, so both kinds of packet appear.
QImage patternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb noise = random.generate();
            const QRgb block = qRgb(x / 16 * 40, y / 8 * 30, (x + y) / 24 * 20);
            image.setPixel(x, y, (x < width / 2 ? noise : block) | 0xFF000000u);
        }
    }
    return image;
}

void expectSamePixels(const QImage& expected, const QImage& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                FAIL() << "pixel " << x << "," << y << ": " << std::hex << expected.pixel(x, y) << " vs " << actual.pixel(x, y);
            }
        }
    }
}

// Binary P6 from a netpbm tool; null on anything unexpected.
QImage parsePpm(const QByteArray& ppm)
{
    QList<QByteArray> fields;
    qsizetype pos = 0;
    while (fields.size() < 4 && pos < ppm.size()) {
        while (pos < ppm.size() && QChar(ppm[pos]).isSpace())
            ++pos;
        const qsizetype start = pos;
        while (pos < ppm.size() && !QChar(ppm[pos]).isSpace())
            ++pos;
        fields.append(ppm.mid(start, pos - start));
    }
    ++pos;
    if (fields.size() < 4 || fields[0] != "P6" || fields[3] != "255")
        return {};
    const int width = fields[1].toInt();
    const int height = fields[2].toInt();
    if (ppm.size() - pos < qsizetype(width) * height * 3)
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    const auto* p = reinterpret_cast<const uchar*>(ppm.constData() + pos);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3)
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    return image;
}

QByteArray toPpm(const QImage& image)
{
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(image.width()).arg(image.height()).toLatin1();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ppm.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
        }
    }
    return ppm;
}

QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

class PictRoundTrip : public ::testing::TestWithParam<QSize> {};

TEST_P(PictRoundTrip, DecodesToTheSamePixels)
{
    const QImage image = patternImage(GetParam().width(), GetParam().height());
    const Result<QImage> read = PictCodec::decode(PictCodec::encode(image));
    EXPECT_TRUE(read.ok()) << read.problem().message.toStdString();
    const QImage decoded = read.valueOr(QImage());
    EXPECT_EQ(decoded.format(), QImage::Format_ARGB32);
    expectSamePixels(image, decoded);
}

// 62 and 63 columns straddle the one-byte/two-byte row count; 5000 needs two strips.
INSTANTIATE_TEST_SUITE_P(Sizes, PictRoundTrip,
    ::testing::Values(QSize(1, 1), QSize(3, 7), QSize(2, 1), QSize(62, 5), QSize(63, 5), QSize(1024, 768), QSize(5000, 3)));

TEST(PictCodec, EncodesTheExpectedLayout)
{
    const QImage image = patternImage(70, 3);
    const QByteArray bytes = PictCodec::encode(image);
    ASSERT_FALSE(bytes.isEmpty());
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(p[0] << 8 | p[1], bytes.size() & 0xFFFF);
    EXPECT_EQ(bytes.mid(2, 8), QByteArray::fromHex("0000000000030046"));
    EXPECT_EQ(bytes.mid(10, 8), QByteArray::fromHex("001102ff0c00fffe"));
    // DefHilite, clip region = frame, DirectBitsRect
    EXPECT_EQ(bytes.mid(40, 20), QByteArray::fromHex("001e0001000a0000000000030046009a000000ff"));
    EXPECT_EQ(bytes.mid(60, 2), QByteArray::fromHex("8118")); // rowBytes 280, pixel map
    EXPECT_EQ(bytes.mid(72, 2), QByteArray::fromHex("0004")); // packType 4
    EXPECT_EQ(bytes.mid(86, 8), QByteArray::fromHex("0010002000030008")); // RGBDirect, 32 bits, 3 x 8
    EXPECT_EQ(bytes.size() % 2, 0);
    EXPECT_EQ(bytes.right(2), QByteArray::fromHex("00ff"));
    EXPECT_EQ(PictCodec::encode(image), bytes);

    const QByteArray large = PictCodec::encode(patternImage(400, 200));
    ASSERT_GT(large.size(), 0xFFFF);
    EXPECT_EQ(uchar(large[0]) << 8 | uchar(large[1]), large.size() & 0xFFFF);
}

TEST(PictCodec, EncodesNothingForNoPicture)
{
    EXPECT_TRUE(PictCodec::encode(QImage()).isEmpty());
    EXPECT_TRUE(PictCodec::encode(QImage(0, 5, QImage::Format_ARGB32)).isEmpty());
}

TEST(PictCodec, DecodedPixelsAreOpaqueWithTheirColour)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 0));
    image.setPixel(1, 1, qRgba(200, 100, 50, 128));
    const QImage decoded = PictCodec::decode(PictCodec::encode(image)).valueOr(QImage());
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(decoded.pixel(1, 1), qRgb(200, 100, 50));
}

TEST(PictCodec, ToleratesA512ByteFileHeader)
{
    const QImage image = patternImage(9, 4);
    const Result<QImage> read = PictCodec::decode(QByteArray(512, '\0') + PictCodec::encode(image));
    expectSamePixels(image, read.valueOr(QImage()));
    EXPECT_TRUE(read.ok());
    expectSamePixels(image, PictCodec::decode(QByteArray(512, 'x') + PictCodec::encode(image)).valueOr(QImage()));
}

TEST(PictCodec, NetpbmReadsWhatWeWrite)
{
    const QString picttoppm = QStandardPaths::findExecutable(QStringLiteral("picttoppm"));
    if (picttoppm.isEmpty())
        GTEST_SKIP() << "picttoppm is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QSize size : { QSize(3, 7), QSize(100, 40) }) {
        const QImage image = patternImage(size.width(), size.height());
        QFile file(folder.filePath(QStringLiteral("picture.pict")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(512, '\0') + PictCodec::encode(image));
        file.close();
        expectSamePixels(image, parsePpm(runTool(picttoppm, { file.fileName() })));
    }
}

TEST(PictCodec, ReadsWhatNetpbmWrites)
{
    const QString ppmtopict = QStandardPaths::findExecutable(QStringLiteral("ppmtopict"));
    if (ppmtopict.isEmpty())
        GTEST_SKIP() << "ppmtopict is not installed";
    for (const QSize size : { QSize(8, 3), QSize(300, 20) }) {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x / 7 % 4) * 80, (y % 3) * 100, ((x + y) % 5) * 60));
        const QByteArray pict = runTool(ppmtopict, {}, toPpm(image));
        ASSERT_GT(pict.size(), 512);
        const Result<QImage> read = PictCodec::decode(pict);
        expectSamePixels(image, read.valueOr(QImage()));
        EXPECT_TRUE(read.ok()) << read.problem().message.toStdString();
    }
}

TEST(PictCodec, EveryPrefixOfAPictureIsRefused)
{
    const QByteArray bytes = PictCodec::encode(patternImage(20, 6));
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const Result<QImage> read = PictCodec::decode(bytes.left(length));
        EXPECT_FALSE(read.ok()) << "length " << length;
        EXPECT_FALSE(read.problem().message.isEmpty()) << "length " << length;
    }
}

TEST(PictCodec, RandomBytesAreRefused)
{
    QRandomGenerator random(1234);
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes(int(random.bounded(1200)), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        const Result<QImage> read = PictCodec::decode(bytes);
        EXPECT_FALSE(read.ok()) << "case " << i;
        EXPECT_FALSE(read.problem().message.isEmpty()) << "case " << i;
    }
}

TEST(PictCodec, DamagedPicturesNeverCrash)
{
    const QByteArray original = PictCodec::encode(patternImage(40, 12));
    QRandomGenerator random(99);
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes = original;
        const int changes = 1 + int(random.bounded(4));
        for (int k = 0; k < changes; ++k)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        const Result<QImage> read = PictCodec::decode(bytes);
        EXPECT_EQ(read.ok(), !read.valueOr(QImage()).isNull()) << "case " << i;
        EXPECT_EQ(read.ok(), read.problem().message.isEmpty()) << "case " << i;
    }
}

struct PackBitsCase {
    const char* name;
    QByteArray data;
};

class PackBitsRoundTrip : public ::testing::TestWithParam<PackBitsCase> {};

TEST_P(PackBitsRoundTrip, UnpacksToTheSameBytes)
{
    const QByteArray& data = GetParam().data;
    QByteArray packed;
    PackBits::pack(reinterpret_cast<const uchar*>(data.constData()), int(data.size()), packed);
    EXPECT_LE(packed.size(), data.size() + (data.size() + 127) / 128);
    if (!data.contains(char(0x80))) {
        EXPECT_FALSE(packed.contains(char(0x80)));
    }
    QByteArray unpacked(data.size() + 8, '\0');
    const int length = PackBits::unpack(reinterpret_cast<const uchar*>(packed.constData()), int(packed.size()),
                                        reinterpret_cast<uchar*>(unpacked.data()), int(unpacked.size()), 1);
    EXPECT_EQ(unpacked.left(length), data);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PackBitsRoundTrip,
    ::testing::Values(PackBitsCase { "empty", {} }, PackBitsCase { "one", QByteArray(1, 'a') },
                      PackBitsCase { "pair", "aab" }, PackBitsCase { "run128", QByteArray(128, 'z') },
                      PackBitsCase { "run129", QByteArray(129, 'z') }, PackBitsCase { "run300", QByteArray(300, '\0') },
                      PackBitsCase { "literal200", QByteArray::fromHex(QByteArray("0102").repeated(100)) },
                      PackBitsCase { "mixed", QByteArray("abc") + QByteArray(5, 'd') + "ef" + QByteArray(3, 'g') }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackBits, UnpacksHandMadePackets)
{
    struct Case {
        QByteArray packed;
        int unit;
        int capacity;
        int result;
        QByteArray expected;
    };
    const Case cases[] = {
        { QByteArray::fromHex("02616263fd78"), 1, 16, 7, "abcxxxx" },
        { QByteArray::fromHex("80016162"), 1, 16, 2, "ab" }, // -128 is no packet
        { QByteArray::fromHex("ff1234" "001122"), 2, 16, 6, QByteArray::fromHex("123412341122") },
        { QByteArray::fromHex("f961"), 1, 4, 4, "aaaa" }, // output past the capacity is dropped
        { QByteArray::fromHex("0461626364"), 1, 16, -1, {} }, // literal runs past the data
        { QByteArray::fromHex("fe"), 1, 16, -1, {} }, // repeat without its byte
        { QByteArray::fromHex("ff12"), 2, 16, -1, {} }, // repeat of half a word
    };
    for (const Case& c : cases) {
        QByteArray out(c.capacity, '\0');
        const int length = PackBits::unpack(reinterpret_cast<const uchar*>(c.packed.constData()), int(c.packed.size()),
                                            reinterpret_cast<uchar*>(out.data()), c.capacity, c.unit);
        EXPECT_EQ(length, c.result) << c.packed.toHex().toStdString();
        if (length >= 0) {
            EXPECT_EQ(out.left(length), c.expected) << c.packed.toHex().toStdString();
        }
    }
}
