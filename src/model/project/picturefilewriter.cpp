/*
 * Encodes a picture as PNG, and as JPEG when asked, keeps the smaller result and stores it under a
 * random name. HashTable leads from a byte length to the latest file of that length, whose content
 * is read back and compared before it is shared. New files are listed in m_written, and a failure
 * leaves its reason in m_error.
 */
#include "model/project/picturefilewriter.h"

#include "framework/core/numbers.h"
#include "model/project/pngcleanup.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>

namespace {

constexpr int kNameDigits = 16;

// The image in the format's encoding; empty when the encoder fails.
QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

PictureFileWriter::PictureFileWriter(const FolderItem& folder, const PictureExportSettings& settings,
                                     QRandomGenerator& random)
    : m_folder(folder), m_settings(settings), m_random(random)
{
}

FolderItem PictureFileWriter::GetRandomFile(const QString& extension, const FolderItem& folder,
                                            QRandomGenerator& random)
{
    // A name already taken is dropped and new digits are drawn.
    for (;;) {
        QString name;
        name.reserve(kNameDigits + 1 + extension.size());
        for (int i = 0; i < kNameDigits; ++i)
            name.append(QChar(char16_t(u'0' + random.bounded(10))));
        name += QLatin1Char('.');
        name += extension;
        FolderItem item = folder.Child(name);
        if (!item.Exists())
            return item;
    }
}

int PictureFileWriter::jpegWriterQuality(int qualityTag)
{
    // 512 gives 50 and 768 gives 75.
    return qBound(0, Numbers::toInt32(qualityTag * 100.0 / 1024.0), 100);
}

std::optional<QString> PictureFileWriter::WritePictureFile(const Picture& picture, bool tryJpeg)
{
    // RGB32 has no alpha channel, so both encoders get the same opaque pixels.
    const QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    QByteArray bytes = PngCleanup::CleanUpPNG(encode(image, "png", -1));
    if (bytes.isEmpty()) {
        m_error = QStringLiteral("The picture could not be encoded as PNG.");
        return std::nullopt;
    }
    QString extension = QStringLiteral("png");
    if (tryJpeg) {
        const QByteArray jpeg = encode(image, "jpeg", jpegWriterQuality(m_settings.JPEGQuality));
        // A failed or equally large JPEG leaves the PNG in place without an error.
        if (!jpeg.isEmpty() && jpeg.size() < bytes.size()) {
            bytes = jpeg;
            extension = QStringLiteral("jpg");
        }
    }

    const qint64 length = bytes.size();
    const auto known = HashTable.find(length);
    if (known != HashTable.end()) {
        // Equal length alone proves nothing, and an earlier file that cannot be read counts as
        // different.
        QByteArray earlier;
        if (known->second.readAll(earlier) && earlier == bytes)
            return known->second.Name();
    }

    const FolderItem file = GetRandomFile(extension, m_folder, m_random);
    if (const Result<void> written = file.writeAll(bytes); !written) {
        m_error = file.path() + QStringLiteral(": ") + written.problem().message;
        return std::nullopt;
    }
    m_written.push_back(file);
    // Replaces an older entry: for different pictures A, B and then A again, all of equal length,
    // the third is written anew.
    HashTable[length] = file;
    return file.Name();
}
