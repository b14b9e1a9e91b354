// Pastes rich text into the card text area and imports PICT pictures in the
// shapes that cost most per byte: HTML of unclosed tags, unclosed quotes,
// deep nesting, long lists, big tables, many pictures, style rules of many
// parts, class and attribute tests over long values, rules of many
// declarations, sibling walks, @media blocks, style sheets parsed again at
// every end tag, elements the reader nests where a browser does not, and a
// word processor's 50-page report; RTF of many style runs, long colour, font
// and list tables, runs in many colours, unknown words and pictures; PICT of
// large text, long polygons, many shapes under a complex clip, and regions,
// arcs and polygons drawn again and again by the opcodes that reuse them,
// beside ordinary contour maps and pages of text in long lines. Each is
// timed against plain content of the same byte size taken the same way (the
// anchor): plain text pasted as HTML or as RTF, a PackBits bitmap imported as
// PICT. Every measurement runs in a child process of its own, cut off after
// CapSeconds, and prints its bytes and seconds; then name=<ratio>, or
// name=>CapSeconds s when the shape did not finish. Pasted text that keeps
// bold or italic is "styled". bench_paste --units measures what the rich text
// reader takes per unit HtmlCost charges, beside the charge, and
// bench_paste --units style the same for the units of style sheets;
// bench_paste --shapes times the reading of the shapes HtmlCost is held to
// (tests/model/htmlworkshapes.h) beside its charge; --rtf-units does so for
// the units of RtfCost, and --rtf-work reads and lays out the RTF shapes of
// the tests' table, each in a process of its own (Qt keeps the faces it
// loaded for the process), and sets each time beside its charge and the time
// kept there.
#include "editor/cardtext/cardtextarea.h"
#include "editor/paint/pictureimport.h"
#include "framework/controls/styledtextarea.h"
#include "framework/files/folderitem.h"
#include "model/html/htmlcost.h"
#include "model/htmlworkshapes.h"
#include "model/pictbuilder.h"
#include "model/pictsamples.h"
#include "model/pict/pictcodec.h"
#include "model/rtf/rtfcost.h"
#include "model/rtf/rtfreader.h"
#include "model/rtfsamples.h"
#include "model/rtfworkshapes.h"
#include "model/project/styledtextdocument.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

constexpr int CapSeconds = 30;

enum class Kind { Html, Rtf, Pict, Files };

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

// Rules of that many parts matching any element, around elements nested that deep.
QByteArray starRules(int rules, int parts, int depth)
{
    return "<style>" + repeated(repeated("* ", parts) + "{color:red}\n", rules) + "</style>" + repeated("<div>x", depth)
        + repeated("</div>", depth);
}

// Rules that test an attribute, each once, then ten spans whose attribute
// holds 50,000 one-letter words: "" numbers .c rules, else the rule is repeated.
QByteArray classRules(int rules, const QByteArray& rule, const QByteArray& attribute)
{
    QByteArray sheet;
    for (int i = 0; i < rules; ++i)
        sheet += (rule.isEmpty() ? ".c" + QByteArray::number(i) : rule) + " { color: red }\n";
    const QByteArray value = repeated("x ", 49999) + "x";
    return "<style>" + sheet + "</style>" + repeated("<span " + attribute + "=\"" + value + "\">x</span>", 10);
}

// A 50-page report as LibreOffice writes it: headings, paragraphs with bold
// and italic words, lists, a table per chapter.
QByteArray report()
{
    const QByteArray words = repeated("the report covers field work in the northern valley with notes on water and soil ", 7);
    const QByteArray text = "<b>field</b> " + words + "<i>valley</i> " + words.left(200);
    QByteArray body;
    for (int chapter = 1; chapter <= 21; ++chapter) {
        body += "<h1 class=\"western\"><a name=\"c" + QByteArray::number(chapter) + "\"></a>Chapter</h1>\n";
        for (int section = 1; section <= 3; ++section) {
            body += "<h2 class=\"western\">Section</h2>\n" + repeated("<p style=\"margin-bottom: 0in\">" + text + "</p>\n", 3);
            if (section == 2)
                body += "<ul>" + repeated("<li><p style=\"margin-top: 0in; margin-bottom: 0in\">" + text.left(120) + "</p>\n", 9) + "</ul>\n";
        }
        body += "<table width=\"100%\" cellpadding=\"0\">"
            + repeated("<tr valign=\"top\">" + repeated("<td width=\"25%\" style=\"border: none\"><p>" + words.left(40) + "</p></td>\n", 4) + "</tr>\n", 13)
            + "</table>\n";
    }
    return "<html><head><style>p { margin-bottom: 0.08in } h1.western { font-size: 16pt } h2.western { font-style: italic } "
           "td p { margin-left: 0.03in } th p { margin-left: 0.03in }</style></head><body>" + body + "</body></html>";
}

// A word processor's RTF names its fonts.
const QByteArray RtfHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 ";

// Runs alternating italic and plain, one character each; with spaces every
// other run is a space, without them the text is one long word.
QByteArray rtfRuns(int runs, bool spaces)
{
    return RtfHead + repeated(spaces ? "\\i a\\i0  " : "\\i a\\i0 b", runs / 2) + "}";
}

using PictSamples::picture;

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

// A page of lines of letters at 12 points.
QByteArray page(int lines, int letters)
{
    return picture(640, 14 + 13 * lines, [&](PictBuilder& pict) {
        pict.op(0x000D).u16(12);
        for (int line = 0; line < lines; ++line)
            pict.op(0x0028).u16(14 + 13 * line).u16(4).u8(letters).bytes(
                repeated("Contour lines join points of equal height. ", letters).left(letters));
    });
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
    case Kind::Files:
        break;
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
        {"html_img_52000", Kind::Html, [] { return repeated("<img>", 52000); }},
        {"html_star_rules_1000x30_in_98_divs", Kind::Html, [] { return starRules(1000, 30, 98); }},
        {"html_report_50_pages", Kind::Html, [] { return report(); }},
        {"html_class_rules_5000_over_50000_classes", Kind::Html, [] { return classRules(5000, "", "class"); }},
        {"html_word_tests_20000_over_50000_words", Kind::Html, [] { return classRules(20000, "[a~=q]", "a"); }},
        {"html_declarations_100000_over_1500_spans", Kind::Html,
         [] { return "<style>* {" + repeated("color:red;", 100000) + "}</style>" + repeated("<span>x</span>", 1500); }},
        {"html_font_list_100000_over_1500_spans", Kind::Html,
         [] { return "<style>* { font-family:" + repeated("a,", 100000) + "b }</style>" + repeated("<span>x</span>", 1500); }},
        {"html_sheet_of_1000_rules_parsed_at_2000_end_tags", Kind::Html,
         [] { return "<style>" + repeated(".c { color: red }\n", 1000) + repeated("</x>", 2000) + "</style><b>x</b>"; }},
        {"html_sibling_walks_over_10000_paragraphs", Kind::Html,
         [] { return "<div><style>q ~ p { color: red }</style>" + repeated("<p>x</p>", 10000) + "</div>"; }},
        {"html_media_100000_over_10000_paragraphs", Kind::Html,
         [] { return "<style>" + repeated("@media screen { }\n", 100000) + "</style>" + repeated("<p>x</p>", 10000); }},
        {"html_options_40000_inside_each_other", Kind::Html, [] { return repeated("<option>x", 40000); }},
        {"rtf_runs_20000", Kind::Rtf, [] { return rtfRuns(20000, true); }},
        {"rtf_runs_60000", Kind::Rtf, [] { return rtfRuns(60000, true); }},
        {"rtf_runs_200000_no_spaces", Kind::Rtf, [] { return rtfRuns(200000, false); }},
        {"rtf_styled_pairs_2000000", Kind::Rtf, [] { return RtfSamples::styledPairs(2000000); }},
        {"rtf_report_30_pages", Kind::Rtf, [] { return RtfSamples::report(30); }},
        {"rtf_empty_colours_40000000", Kind::Rtf, [] { return RtfWorkShapes::emptyColours(40'000'000); }},
        {"rtf_colours_1000000", Kind::Rtf, [] { return RtfWorkShapes::colours(1'000'000); }},
        {"rtf_fonts_200000", Kind::Rtf, [] { return RtfWorkShapes::fonts(200'000); }},
        {"rtf_runs_180000_each_in_its_colour", Kind::Rtf, [] { return RtfWorkShapes::colourRuns(180'000, 180'000); }},
        {"rtf_runs_180000_in_16000_colours", Kind::Rtf, [] { return RtfWorkShapes::colourRuns(180'000, 16'000); }},
        {"rtf_lists_20000", Kind::Rtf, [] { return RtfWorkShapes::lists(20'000); }},
        {"rtf_overrides_100000", Kind::Rtf, [] { return RtfWorkShapes::overrides(100'000); }},
        {"rtf_items_100000", Kind::Rtf, [] { return RtfWorkShapes::numberedItems(100'000); }},
        {"rtf_unknown_words_10000000", Kind::Rtf, [] { return RtfWorkShapes::document(QByteArray("\\zz").repeated(10'000'000) + " end"); }},
        // As large as a paste takes.
        {"rtf_picture_60_MB", Kind::Rtf, [] { return RtfWorkShapes::picture(460'000); }},
        {"rtf_styles_500000", Kind::Rtf, [] { return RtfWorkShapes::styleSheet(500'000); }},
        {"pict_longtext_2000_size_2048", Kind::Pict, [] { return longTexts(2000, 2048); }},
        {"pict_polygons_8x16000", Kind::Pict, [] { return polygons(8, 16000); }},
        {"pict_clip_4000_rows_100000_ovals", Kind::Pict, [] { return clippedOvals(4000, 100000); }},
        {"pict_frame_same_region_10000", Kind::Pict, [] { return PictSamples::reusedRegion(0x80, 64000, 10000, 0, false); }},
        {"pict_paint_same_region_10000_off_frame", Kind::Pict,
         [] { return PictSamples::reusedRegion(0x81, 64000, 10000, 1, true); }},
        {"pict_frame_same_arc_100000", Kind::Pict, [] { return PictSamples::reusedArc(64000, 100000); }},
        {"pict_frame_same_poly_100000", Kind::Pict, [] { return PictSamples::reusedPolygon(0x70, 16000, 100000, 0); }},
        {"pict_contour_map_3x8000", Kind::Pict, [] { return PictSamples::contourMap(1000, 800, 3, 8000); }},
        {"pict_contour_map_200x2000", Kind::Pict, [] { return PictSamples::contourMap(1000, 800, 200, 2000); }},
        {"pict_contour_map_150x2000_over_2000x1500", Kind::Pict, [] { return PictSamples::contourMap(2000, 1500, 150, 2000); }},
        {"pict_contour_map_200x2000_over_2000x1500", Kind::Pict, [] { return PictSamples::contourMap(2000, 1500, 200, 2000); }},
        {"pict_page_100_lines_of_80", Kind::Pict, [] { return page(100, 80); }},
        {"pict_page_two_columns_of_160_at_8px", Kind::Pict, [] { return PictSamples::textPage(1500, 910, 2, 160, 8); }},
        {"pict_page_two_columns_of_240_at_12px", Kind::Pict, [] { return PictSamples::textPage(3300, 1970, 2, 240, 12); }},
        {"pict_page_a4_300dpi_of_208_at_24px", Kind::Pict, [] { return PictSamples::textPage(2480, 3508, 1, 208, 24); }},
    };
    return list;
}

// A list of that many files in a folder of their own, made with the
// content; none when it is null.
QByteArray fileList(int count, const char* suffix, const QByteArray& content)
{
    static QTemporaryDir folder;
    QByteArray list;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("file-%1.%2").arg(i).arg(QLatin1String(suffix)));
        if (!content.isNull()) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return {};
        }
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    }
    return list;
}

// The units RtfCost weighs, each shape holding that many of its unit; a run
// holds a character, a paragraph a run, a token (an unknown word) three
// bytes, an entry (a colour) a token of its own beside those of its parts,
// an item seven tokens, a paragraph and its characters; a file of a pasted
// list is a name that is gone, a file of another kind, an empty RTF file or
// one that is no RTF. bench_paste --rtf-units prints what
// one unit took pasted, in nanoseconds, beside its weight and those it holds. Measured here (Qt
// 6.4, Release, a loaded 8-core machine), pasted: a character 850, a run
// 12,000, a paragraph with its run 42,000, a group 160; read and inserted
// alone, in CPU time: a character 320 (1,100 in a paragraph of one
// 400,000-letter word), a run 9,100 to 10,100, a paragraph 14,500 beside its
// run, a group 33. A name of a pasted list of 20,000, on a machine loaded
// twice over: gone 10,000, of another kind 5,500, an empty RTF file 13,000,
// an .rtf file of no RTF 13,000 to 19,000.
struct RtfUnit {
    Case shape;
    int count;
    qint64 weight;
};

const QList<RtfUnit>& rtfUnits()
{
    const QByteArray line = plainText(600, "") + "\\par ";
    static const QList<RtfUnit> list = {
        {{"rtf_unit_character", Kind::Rtf, [line] { return RtfHead + line.repeated(1000) + "}"; }}, 601000,
         RtfCost::Character},
        {{"rtf_unit_run", Kind::Rtf, [] { return rtfRuns(150000, true); }}, 150000, RtfCost::Run},
        {{"rtf_unit_paragraph", Kind::Rtf, [] { return RtfHead + repeated("a\\par ", 60000) + "}"; }}, 60000,
         RtfCost::Paragraph},
        {{"rtf_unit_group", Kind::Rtf, [] { return RtfHead + repeated("{}", 2000000) + "}"; }}, 2000000,
         RtfCost::Group},
        {{"rtf_unit_byte", Kind::Rtf, [] { return RtfWorkShapes::picture(1'000'000); }}, 129'000'000, RtfCost::Byte},
        {{"rtf_unit_token", Kind::Rtf, [] { return RtfHead + repeated("\\zz", 10'000'000) + "}"; }}, 10'000'000,
         RtfCost::Token + 3 * RtfCost::Byte},
        {{"rtf_unit_entry", Kind::Rtf, [] { return RtfWorkShapes::colours(RtfParser::MaxColors); }}, RtfParser::MaxColors,
         RtfCost::Entry + 4 * RtfCost::Token + 19 * RtfCost::Byte},
        {{"rtf_unit_item", Kind::Rtf, [] { return RtfWorkShapes::numberedItems(100'000); }}, 100'000,
         RtfCost::Item + 7 * RtfCost::Token + RtfCost::Paragraph + 7 * RtfCost::Character},
        {{"rtf_unit_file_gone", Kind::Files, [] { return fileList(20'000, "rtf", QByteArray()); }}, 20'000,
         RtfCost::File},
        {{"rtf_unit_file_other", Kind::Files, [] { return fileList(20'000, "txt", "text"); }}, 20'000,
         RtfCost::File},
        {{"rtf_unit_file_empty", Kind::Files, [] { return fileList(20'000, "rtf", "{\\rtf1}"); }}, 20'000,
         RtfCost::File + 2 * RtfCost::Group + RtfCost::Token + 7 * RtfCost::Byte},
        {{"rtf_unit_file_no_rtf", Kind::Files, [] { return fileList(20'000, "rtf", "text"); }}, 20'000,
         RtfCost::File},
    };
    return list;
}

// The card text area with the paste entry point the editor's Paste reaches.
class PasteArea : public CardTextArea {
public:
    using CardTextArea::insertFromMimeData;
};

bool styled(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() > QFont::Normal || it.fragment().charFormat().fontItalic())
                return true;
        }
    }
    return false;
}

double threadNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Pastes the bytes into a shown card text area and lays them out and draws
// them: "empty", "taken", or "styled" when bold or italic stayed.
const char* paste(Kind kind, const QByteArray& bytes)
{
    PasteArea area;
    area.resize(400, 300);
    area.show();
    const auto put = [&area](Kind as, const QByteArray& data) {
        QMimeData mime;
        if (as == Kind::Html)
            mime.setHtml(QString::fromUtf8(data));
        else if (as == Kind::Files)
            mime.setData(QStringLiteral("text/uri-list"), data);
        else
            mime.setData(QStringLiteral("text/rtf"), data);
        area.insertFromMimeData(&mime);
        QCoreApplication::processEvents();
        area.viewport()->repaint();
    };
    put(kind, kind == Kind::Rtf ? "{\\rtf1 x}" : "x");  // fonts and caches ready before the clock starts
    area.clear();
    put(kind, bytes);
    if (area.document()->isEmpty())
        return "empty";
    return styled(*area.document()) ? "styled" : "taken";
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
    // A paste that brings no text says so; the message is answered at once.
    ScriptedDialogs dialogs;
    DialogBackend::install(&dialogs);
    const QByteArray shape = c.shape();
    const QByteArray bytes = plain ? plainLike(c.kind, shape.size()) : shape;
    QElapsedTimer timer;
    timer.start();
    const char* outcome = c.kind != Kind::Pict ? paste(c.kind, bytes) : import(bytes) ? "taken" : "refused";
    std::printf("%lld %.3f %s\n", static_cast<long long>(bytes.size()), timer.nsecsElapsed() / 1e9, outcome);
    return 0;
}

double threadNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The least of three readings of the HTML as a paste reads it, in thread time.
double readingNs(const QString& html)
{
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        const double start = threadNs();
        StyledTextDocument::fromHtml(html, StyledTextStyle());
        best = qMin(best, threadNs() - start);
    }
    return best;
}

struct Unit {
    const char* name;
    QString html;
    double count;
    QString without;  // the same HTML without the units, whose time is taken off
};

// What StyledTextDocument::fromHtml takes per unit of a shape made of that
// unit, beside what HtmlCost charges it, both per unit.
void printUnits(const std::vector<Unit>& list)
{
    for (const Unit& unit : list) {
        const double base = unit.without.isNull() ? 0 : readingNs(unit.without);
        const double baseCharge = unit.without.isNull() ? 0 : double(HtmlCost::work(unit.without));
        const double measured = readingNs(unit.html) - base;
        const double charged = double(HtmlCost::work(unit.html)) - baseCharge;
        std::printf("%-18s %10.2f ns measured, %10.2f ns charged per unit (%.3f s, %.3f s)\n", unit.name,
                    measured / unit.count, charged / unit.count, measured / 1e9, charged / 1e9);
        std::fflush(stdout);
    }
}

void units()
{
    const auto nested = [](int depth) { return repeated("<div>x", depth) + repeated("</div>", depth); };
    const auto sum = [](qint64 n) { return double(n) * double(n - 1) / 2; };
    const auto html = [](const QByteArray& bytes) { return QString::fromUtf8(bytes); };
    printUnits({
        {"character", html("<p>" + plainText(400000, " ") + "</p>"), 400000, {}},
        {"element", html("<p>" + repeated("<span>x</span>", 20000) + "</p>"), 20000, {}},
        {"depth", html(repeated(nested(99), 50)), 50 * sum(99), {}},
        {"list item", html(repeated("<ul>" + repeated("<li>x</li>", 10) + "</ul>", 400)), 4000, {}},
        {"earlier item", html("<ul>" + repeated("<li>x</li>", 3000) + "</ul>"), sum(3000), {}},
        {"cell", html(repeated(htmlTable(10, 4), 100)), 4000, {}},
        {"earlier cell", html(htmlTable(1, 6000)), sum(6000), {}},
    });
}

// The units of style sheets, each shape holding many of its unit and little else.
void styleUnits()
{
    using namespace HtmlWorkShapes;
    const QString divOfSpans = QStringLiteral("<div>") + spans(3000) + QStringLiteral("</div>");
    const QString longClasses = spans(10, QStringLiteral(" class=\"") + words(20000) + QStringLiteral("\""));
    QString attributes;
    for (int i = 0; i < 20000; ++i)
        attributes += QStringLiteral(" a%1=1").arg(i);
    const QString manyAttributes = spans(10, attributes);
    const QString longValues = spans(10, QStringLiteral(" a=\"") + QStringLiteral("a").repeated(20000) + QStringLiteral("\""));
    const QString sheet = QStringLiteral("p { color: red }\n").repeated(60000);
    const QString declarations = QStringLiteral("* {") + QStringLiteral("color:red;").repeated(10000) + QStringLiteral("}");
    // Steps of 100 rules of 30 parts, tried on each of 98 nested divs and again for those inside it.
    double steps = 0;
    for (int depth = 1; depth <= 98; ++depth) {
        for (int above = 1; above <= depth; ++above)
            steps += 100.0 * qMin(30, above);
    }
    double walks = 0;
    for (int earlier = 0; earlier < 1500; ++earlier)
        walks += double(earlier) * (earlier + 1) / 2;
    printUnits({
        {"sheet character", style(sheet), double(sheet.size()), {}},
        {"selector try", style(QStringLiteral("[q] { color: red }\n").repeated(1000)) + divOfSpans, 1000.0 * (1 + 3000 * 2),
         divOfSpans},
        {"selector step", starRules(100, 30, 98), steps, starRules(0, 30, 98)},
        {"attribute", style(QStringLiteral("[z] { color: red }\n").repeated(100)) + manyAttributes, 100.0 * 10 * 20000,
         manyAttributes},
        {"attribute char", style(classSheet(100)) + longClasses, 100.0 * 10 * 39999, longClasses},
        {"searched char", style(QStringLiteral("[a*=\"b") + QStringLiteral("a").repeated(1000) + QStringLiteral("\"] { color: red }")) + longValues,
         10.0 * 20000 * 1001, longValues},
        {"sibling step", paragraphsIn(1500, style(QStringLiteral("q ~ p { color: red }"))), walks, paragraphsIn(1500, QString())},
        {"declaration term", style(declarations) + spans(250), 250.0 * 20001, spans(250)},
        {"media block", style(QStringLiteral("@media screen { }\n").repeated(3000)) + paragraphsIn(3000, QString()), 3000.0 * 6001,
         paragraphsIn(3000, QString())},
    });
}

// The shapes HtmlCost is held to: the time a paste's reading took, beside the charge.
void shapes()
{
    double lowest = 1e9;
    double highest = 0;
    for (const HtmlWorkShapes::Shape& shape : HtmlWorkShapes::all()) {
        const double ns = readingNs(shape.html);
        const double charge = double(HtmlCost::work(shape.html));
        lowest = qMin(lowest, charge / ns);
        highest = qMax(highest, charge / ns);
        std::printf("%-60s %14.0f ns measured, %14.0f ns charged (%.2f)\n", qPrintable(shape.name), ns, charge, charge / ns);
        std::fflush(stdout);
    }
    std::printf("charge_over_time_lowest=%.2f\ncharge_over_time_highest=%.2f\n", lowest, highest);
}

// The thread time the RTF takes to be read, inserted into a shown text area
// of the card text's kind and laid out and drawn there: the work RtfCost
// charges, without the card text's size check, which refuses long texts
// before they are laid out.
double readAndLaidOut(const QByteArray& rtf)
{
    StyledTextArea area;
    area.resize(400, 300);
    area.show();
    const auto put = [&area](const QByteArray& data) {
        QTextCursor cursor(area.document());
        StyledTextDocument::insert(cursor, RtfReader::read(data, StyledTextStyle()));
        QCoreApplication::processEvents();
        area.viewport()->repaint();
    };
    put("{\\rtf1 x}");  // fonts and caches ready before the clock starts
    area.clear();
    const double start = threadNanoseconds();
    put(rtf);
    return threadNanoseconds() - start;
}

// In the child: the time of the shape of the tests' table at that index.
int rtfWorkOne(int index)
{
    const std::vector<RtfWorkShapes::Shape> shapes = RtfWorkShapes::all();
    if (index < 0 || index >= int(shapes.size()))
        return 2;
    std::printf("%.0f\n", readAndLaidOut(shapes[index].rtf));
    return 0;
}

// The time of the shape at that index, taken in a process of its own: Qt
// keeps the faces it loaded for the process.
double rtfWorkInChild(int index)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rtf-work-one"), QString::number(index)});
    if (!child.waitForFinished(CapSeconds * 1000)) {
        child.kill();
        child.waitForFinished();
        return 1e300;
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

// Takes each shape of the tests' table whose name holds the part in three
// times, each in a process of its own, and sets the least time beside
// RtfCost's charge and the time the table keeps.
void rtfWork(const QString& part)
{
    double lowest = 1e300;
    double highest = 0;
    std::printf("%-44s %12s %12s %12s %7s\n", "shape", "taken ns", "kept ns", "charge ns", "ratio");
    const std::vector<RtfWorkShapes::Shape> shapes = RtfWorkShapes::all();
    for (int index = 0; index < int(shapes.size()); ++index) {
        const RtfWorkShapes::Shape& shape = shapes[index];
        if (!shape.name.contains(part))
            continue;
        double best = 1e300;
        for (int run = 0; run < 3; ++run)
            best = std::min(best, rtfWorkInChild(index));
        const double ratio = double(shape.charge()) / best;
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
        std::printf("%-44s %12.0f %12.0f %12lld %7.2f\n", qPrintable(shape.name), best, shape.measuredNs,
                    static_cast<long long>(shape.charge()), ratio);
        std::fflush(stdout);
    }
    std::printf("charge / time from %.2f to %.2f\n", lowest, highest);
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

// Usage: bench_paste [case name | --units [style] | --shapes | --rtf-units | --rtf-work [part of a shape's name]];
// bench_paste --measure NAME [--plain] and --rtf-work-one INDEX are one child's run.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--units")) {
        if (arguments.value(1) == QLatin1String("style"))
            styleUnits();
        else
            units();
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--shapes")) {
        shapes();
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--rtf-work")) {
        rtfWork(arguments.value(1));
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--rtf-work-one"))
        return rtfWorkOne(arguments.value(1).toInt());
    if (arguments.value(0) == QLatin1String("--measure")) {
        for (const Case& c : cases()) {
            if (arguments.value(1) == QLatin1String(c.name))
                return measure(c, arguments.value(2) == QLatin1String("--plain"));
        }
        for (const RtfUnit& unit : rtfUnits()) {
            if (arguments.value(1) == QLatin1String(unit.shape.name))
                return measure(unit.shape, false);
        }
        return 2;
    }
    if (arguments.value(0) == QLatin1String("--rtf-units")) {
        for (const RtfUnit& unit : rtfUnits()) {
            const Run run = runChild(unit.shape.name, false);
            std::printf("%s: %s; %.0f ns each, weight %lld\n", unit.shape.name, described(run).constData(),
                        run.seconds * 1e9 / unit.count, static_cast<long long>(unit.weight));
            std::fflush(stdout);
        }
        return 0;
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
