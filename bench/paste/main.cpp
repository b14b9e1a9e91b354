// Pastes rich text into the card text area and imports PICT pictures in the
// shapes that cost most per byte: HTML of unclosed tags, unclosed quotes,
// deep nesting, long lists and big tables; RTF of many style runs; PICT of
// large text, long polygons and many shapes under a complex clip. Each is
// timed against plain content of the same byte size taken the same way (the
// anchor): plain text pasted as HTML or as RTF, a PackBits bitmap imported as
// PICT. Every measurement runs in a child process of its own, cut off after
// CapSeconds, and prints its bytes and seconds; then name=<ratio>, or
// name=>CapSeconds s when the shape did not finish.
#include "editor/card/cardtextarea.h"
#include "editor/paint/pictureimport.h"
#include "framework/files/folderitem.h"
#include "model/pictbuilder.h"
#include "model/pict/pictcodec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int CapSeconds = 30;

enum class Kind { Html, Rtf, Pict };

struct Case {
    const char* name;
    Kind kind;
    std::function<QByteArray()> shape;
};

QByteArray repeated(const QByteArray& unit, int count)
{
    return unit.repeated(count);
}

QByteArray htmlTable(int rows, int columns)
{
    const QByteArray row = "<tr>" + repeated("<td>x</td>", columns) + "</tr>";
    return "<table>" + repeated(row, rows) + "</table>";
}

// A word processor's RTF names its fonts.
const QByteArray RtfHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 ";

// Runs alternating italic and plain, one character each; with spaces every
// other run is a space, without them the text is one long word.
QByteArray rtfRuns(int runs, bool spaces)
{
    return RtfHead + repeated(spaces ? "\\i a\\i0  " : "\\i a\\i0 b", runs / 2) + "}";
}

// A version 2 picture of that frame; the body goes between header and end.
QByteArray picture(int width, int height, const std::function<void(PictBuilder&)>& body)
{
    PictBuilder pict(2, 0, 0, height, width);
    pict.extendedHeader(0, 0, height, width);
    body(pict);
    return pict.finish();
}

QByteArray longTexts(int count, int size)
{
    return picture(1000, 1000, [&](PictBuilder& pict) {
        pict.op(0x000D).u16(size);
        for (int i = 0; i < count; ++i)
            pict.op(0x0028).u16(100 + i % 900).u16(i % 800).u8(8).bytes("Wwmmgqjy");
    });
}

QByteArray polygons(int count, int points)
{
    return picture(1000, 1000, [&](PictBuilder& pict) {
        for (int p = 0; p < count; ++p) {
            pict.op(0x0071).u16(10 + 4 * points).rect(0, 0, 1000, 1000);
            for (int i = 0; i < points; ++i)
                pict.u16((i * 7919 + p * 31) % 1000).u16((i * 104729 + p * 17) % 1000);
        }
    });
}

// A staircase clip of one band per row, then tiny ovals all over the frame.
QByteArray clippedOvals(int rows, int ovals)
{
    constexpr int Width = 1000;
    return picture(Width, rows, [&](PictBuilder& pict) {
        pict.op(0x0001).u16(10 + rows * 8 + 2).rect(0, 0, rows, Width);
        int edge = 0;
        for (int y = 0; y < rows; ++y) {
            const int next = 1 + y % (Width - 1);
            pict.u16(y).u16(qMin(edge, next)).u16(qMax(edge, next)).u16(0x7FFF);
            edge = next;
        }
        pict.u16(0x7FFF);
        for (int i = 0; i < ovals; ++i) {
            const int top = (i * 37) % (rows - 3);
            const int left = (i * 53) % (Width - 3);
            pict.op(0x0051).rect(top, left, top + 3, left + 3);
        }
    });
}

// Plain text of that many bytes: words in lines.
QByteArray plainText(qsizetype bytes, const QByteArray& lineEnd)
{
    const QByteArray line = "the quick brown fox jumps over the lazy dog and runs far away" + lineEnd;
    QByteArray text = repeated(line, int(bytes / line.size() + 1));
    text.truncate(bytes);
    return text;
}

// A PackBits bitmap of noise, as near that size as whole rows allow.
QByteArray plainPict(qsizetype bytes)
{
    constexpr int Width = 512;
    const auto bitmap = [](int rows) {
        QImage image(Width, rows, QImage::Format_RGB32);
        quint32 seed = 7;
        for (int y = 0; y < rows; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < Width; ++x) {
                seed = seed * 1103515245u + 12345u;
                line[x] = seed >> 8;
            }
        }
        return PictCodec::encode(image);
    };
    const qsizetype perRow = bitmap(64).size() / 64;
    return bitmap(int(qMax<qsizetype>(1, bytes / perRow)));
}

QByteArray plainLike(Kind kind, qsizetype bytes)
{
    switch (kind) {
    case Kind::Html:
        return plainText(bytes, "<br>");
    case Kind::Rtf:
        return RtfHead + plainText(bytes - RtfHead.size() - 1, "\\par ") + "}";
    case Kind::Pict:
        return plainPict(bytes);
    }
    return {};
}

const QList<Case>& cases()
{
    static const QList<Case> list = {
        {"html_open_a_40000", Kind::Html, [] { return repeated("<a ", 40000); }},
        {"html_unclosed_quote_20000", Kind::Html, [] { return repeated("<a x=\"", 20000); }},
        {"html_nested_div_40000", Kind::Html, [] { return repeated("<div>", 40000); }},
        {"html_list_20000", Kind::Html, [] { return "<ul>" + repeated("<li>item</li>", 20000) + "</ul>"; }},
        {"html_table_1000x1000", Kind::Html, [] { return htmlTable(1000, 1000); }},
        {"rtf_runs_20000", Kind::Rtf, [] { return rtfRuns(20000, true); }},
        {"rtf_runs_60000", Kind::Rtf, [] { return rtfRuns(60000, true); }},
        {"rtf_runs_200000_no_spaces", Kind::Rtf, [] { return rtfRuns(200000, false); }},
        {"pict_longtext_2000_size_2048", Kind::Pict, [] { return longTexts(2000, 2048); }},
        {"pict_polygons_8x16000", Kind::Pict, [] { return polygons(8, 16000); }},
        {"pict_clip_4000_rows_100000_ovals", Kind::Pict, [] { return clippedOvals(4000, 100000); }},
    };
    return list;
}

// The card text area with the paste entry point the editor's Paste reaches.
class PasteArea : public CardTextArea {
public:
    using CardTextArea::insertFromMimeData;
};

// Pastes the bytes into a shown card text area and lays them out and draws them.
bool paste(Kind kind, const QByteArray& bytes)
{
    PasteArea area;
    area.resize(400, 300);
    area.show();
    const auto put = [&area](Kind as, const QByteArray& data) {
        QMimeData mime;
        if (as == Kind::Html)
            mime.setHtml(QString::fromUtf8(data));
        else
            mime.setData(QStringLiteral("text/rtf"), data);
        area.insertFromMimeData(&mime);
        QCoreApplication::processEvents();
        area.viewport()->repaint();
    };
    put(kind, "x");  // fonts and caches ready before the clock starts
    area.clear();
    put(kind, bytes);
    return !area.document()->isEmpty();
}

bool import(const QByteArray& bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.pict"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return bool(PictureImport::open(FolderItem(path)));
}

// In the child: the one measurement, printed as "bytes seconds outcome".
int measure(const Case& c, bool plain)
{
    const QByteArray shape = c.shape();
    const QByteArray bytes = plain ? plainLike(c.kind, shape.size()) : shape;
    QElapsedTimer timer;
    timer.start();
    const bool taken = c.kind == Kind::Pict ? import(bytes) : paste(c.kind, bytes);
    const char* outcome = taken ? "taken" : c.kind == Kind::Pict ? "refused" : "empty";
    std::printf("%lld %.3f %s\n", static_cast<long long>(bytes.size()), timer.nsecsElapsed() / 1e9, outcome);
    return 0;
}

struct Run {
    bool cut = false;
    bool finished = false;
    qlonglong bytes = 0;
    double seconds = 0;
    QByteArray outcome;
};

Run runChild(const char* name, bool plain)
{
    QProcess child;
    QStringList arguments{QStringLiteral("--measure"), QString::fromLatin1(name)};
    if (plain)
        arguments << QStringLiteral("--plain");
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Run run;
    if (!child.waitForFinished(CapSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        run.cut = true;
        return run;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    run.finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && fields.size() == 3;
    if (run.finished) {
        run.bytes = fields[0].toLongLong();
        run.seconds = fields[1].toDouble();
        run.outcome = fields[2];
    }
    return run;
}

QByteArray described(const Run& run)
{
    if (run.cut)
        return "over " + QByteArray::number(CapSeconds) + " s";
    if (!run.finished)
        return "failed";
    return QByteArray::number(run.bytes) + " bytes " + run.outcome + " in " + QByteArray::number(run.seconds, 'f', 3) + " s";
}

} // namespace

// Usage: bench_paste [case name]; bench_paste --measure NAME [--plain] is one child's run.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--measure")) {
        for (const Case& c : cases()) {
            if (arguments.value(1) == QLatin1String(c.name))
                return measure(c, arguments.value(2) == QLatin1String("--plain"));
        }
        return 2;
    }
    for (const Case& c : cases()) {
        if (!arguments.isEmpty() && arguments.first() != QLatin1String(c.name))
            continue;
        const Run shape = runChild(c.name, false);
        const Run plain = runChild(c.name, true);
        std::printf("%s: %s; plain: %s\n", c.name, described(shape).constData(), described(plain).constData());
        if (shape.cut)
            std::printf("%s=>%ds\n", c.name, CapSeconds);
        else if (shape.finished && plain.finished && plain.seconds > 0)
            std::printf("%s=%.2f\n", c.name, shape.seconds / plain.seconds);
        else
            std::printf("%s=?\n", c.name);
        std::fflush(stdout);
    }
    return 0;
}
