// Writes the seed corpora and the script dictionary of the harnesses from
// our own writers: make-seeds <fuzz folder>.
#include "fuzzsetup.h"
#include "framework/files/binarystream.h"
#include "framework/files/folderitem.h"
#include "model/files/methodfile.h"
#include "model/pictbuilder.h"
#include "model/pict/pictcodec.h"
#include "model/project/project.h"
#include "model/files/projectwriter.h"
#include "model/project/qvcard.h"
#include "model/project/qvmethod.h"
#include "model/richproject.h"
#include "model/rtf/rtfwriter.h"
#include "player/net/socketframe.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/text/completionlist.h"
#include "script/tables/gamedatafile.h"
#include "script/compiler/projectcompiler.h"
#include "shell/editorpreferences.h"
#include "shell/preferencesfile.h"
#include "support/transparentpng.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {
QString root;

[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "make-seeds: %s\n", qPrintable(why));
    std::exit(1);
}

void seed(const char* harness, const char* name, const QByteArray& bytes)
{
    const QString folder = root + QStringLiteral("/corpus/") + QLatin1String(harness);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + file.fileName());
}

QByteArray projectBytes(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

const QByteArray scripts[] = {
    "LET x = 1\rFOR i = 1 TO 10\r  LET x = x + i\rNEXT",
    "IF MOUSEX > 10 THEN\r  BEEP\rELSE\r  PRINT \"no\"\rEND IF",
    "DIM a(10)\rFOR i = 1 TO 10\r  LET a(i) = i * 2\rNEXT\rLET s$ = STR$(a(5)) + \"!\"",
    "SELECT CASE x\rCASE 1\r  GOTOCARD 2\rCASE 2\r  BEEP\rEND SELECT",
    "LET t$ = MID$(\"hello\", 2, 3)\rLET n = LEN(t$) + VAL(\"12\")",
};
const QByteArray withMethod("M\0LET y = 2\rBEEP", 17);

void scriptSeeds()
{
    int n = 0;
    for (const QByteArray& script : scripts)
        seed("script", qPrintable(QStringLiteral("script%1").arg(++n)), script);
    seed("script", "method", withMethod);

    // The statement words, each as a dictionary entry.
    CompletionList::shared().GenerateAutoCompleteChoices({});
    QByteArray dictionary = "# The statement words of the language, and signs.\n";
    for (const QByteArray& word : CompletionList::shared().AutocompleteChoices())
        dictionary += "\"" + word + " \"\n";
    for (const char* sign : {"\\x0d", "=", "+", "-", "*", "/", "(", ")", ",", "\\\"", "$", " THEN", " TO ", "<>", "<=", ">="})
        dictionary += "\"" + QByteArray(sign) + "\"\n";
    QFile file(root + QStringLiteral("/dict/script.dict"));
    QDir().mkpath(root + QStringLiteral("/dict"));
    if (!file.open(QIODevice::WriteOnly) || file.write(dictionary) != dictionary.size())
        fail(QStringLiteral("cannot write ") + file.fileName());
}

void gameDataSeed()
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("SEED");
    project.Cards.append(std::make_shared<QVCard>());
    project.Cards[1]->Scripts[0] = scripts[0];
    project.Settings.numcards = 1;
    project.GlobalScripts[0] = scripts[2];
    auto method = std::make_shared<QVMethod>();
    method->Name = "M";
    method->Script = "BEEP";
    project.Methods.append(method);
    CompiledTables tables;
    CompileProgress noProgress;
    const CompileOutcome outcome = ProjectCompiler().CompileScripts(project, tables, {}, noProgress);
    if (!outcome.compiled)
        fail(QStringLiteral("the game's scripts do not compile: ") + (outcome.stopError ? outcome.stopError->explanation : QString()));
    FuzzSetup::clearScratch();
    const FolderItem data(FuzzSetup::scratch() + QStringLiteral("/GAME.DAT"));
    GameDataFile file(project, tables, {});
    file.setRandomSeed(1);
    if (const ProblemReport problem = file.WriteRaw(data, QStringLiteral("Seed")); problem.found())
        fail(problem.message + QLatin1Char(' ') + problem.explanation);
    QByteArray bytes;
    data.readAll(bytes);
    seed("gamedata", "game", bytes);
}

QByteArray pictOf(int width, int height, bool gradient)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (gradient)
        for (int x = 0; x < width; ++x)
            painter.fillRect(x, 0, 1, height, QColor(x * 255 / width, 80, 255 - x * 255 / width));
    else
        painter.fillRect(1, 1, width / 2, height / 2, Qt::red);
    return PictCodec::encode(image);
}

// A picture of drawing commands: clip, pen, patterns and colours, every
// kind of shape in its five forms, lines and text.
QByteArray drawingPict(int version)
{
    PictBuilder pict(version, 0, 0, 40, 60);
    if (version == 2)
        pict.extendedHeader(0, 0, 40, 60);
    pict.op(0x01).u16(28).rect(0, 0, 40, 60).u16(0).u16(0).u16(60).u16(0x7FFF).u16(40).u16(0).u16(60).u16(0x7FFF).u16(0x7FFF);
    pict.op(0x07).u16(2).u16(2);
    pict.op(0x09).bytes(QByteArray::fromHex("aa55aa55aa55aa55"));
    pict.op(0x0A).bytes(QByteArray::fromHex("8142241818244281"));
    pict.op(0x02).zeros(8);
    pict.op(0x08).u16(9);
    pict.op(0x0B).u16(6).u16(6);
    pict.op(0x0E).u32(205);
    pict.op(0x0F).u32(409);
    if (version == 2) {
        pict.op(0x1A).u16(0x8000).u16(0x4000).u16(0);
        pict.op(0x1B).u16(0).u16(0x4000).u16(0x8000);
        pict.op(0x14).u16(2).zeros(8).u16(0xFFFF).u16(0).u16(0xFFFF);
    }
    for (int verb = 0; verb < 5; ++verb) {
        pict.op(0x30 + verb).rect(1, 1, 10, 20);
        pict.op(0x38 + verb);
        pict.op(0x40 + verb).rect(2, 3, 12, 22);
        pict.op(0x48 + verb);
        pict.op(0x50 + verb).rect(5, 5, 30, 30);
        pict.op(0x58 + verb);
        pict.op(0x60 + verb).rect(0, 0, 40, 40).u16(30).u16(120);
        pict.op(0x68 + verb).u16(200).u16(-90);
        pict.op(0x70 + verb).u16(22).rect(0, 0, 30, 30).u16(0).u16(0).u16(30).u16(15).u16(0).u16(30);
        pict.op(0x78 + verb);
        pict.op(0x80 + verb).u16(28).rect(10, 10, 20, 20).u16(10).u16(10).u16(20).u16(0x7FFF).u16(20).u16(10).u16(20).u16(0x7FFF).u16(0x7FFF);
        pict.op(0x88 + verb);
    }
    pict.op(0x20).u16(1).u16(1).u16(38).u16(58);
    pict.op(0x21).u16(5).u16(50);
    pict.op(0x22).u16(3).u16(3).u8(20).u8(0xF0);
    pict.op(0x23).u8(5).u8(5);
    pict.op(0x2C).u16(12).u16(21).u8(9).bytes("Helvetica");
    pict.op(0x03).u16(21);
    pict.op(0x0D).u16(12);
    pict.op(0x04).u8(3);
    pict.op(0x05).u16(1);
    pict.op(0x28).u16(20).u16(2).u8(5).bytes("Hello");
    pict.op(0x29).u8(10).u8(1).bytes("a");
    pict.op(0x2A).u8(10).u8(1).bytes("b");
    pict.op(0x2B).u8(5).u8(5).u8(2).bytes("cd");
    pict.op(0xA1).u16(100).u16(2).bytes("ok");
    return pict.finish();
}

// A photo in two bands, each a QuickTime JPEG image moved into its place and
// followed by the bitmap that stands in for it.
QByteArray bandedJpegPict()
{
    PictBuilder pict(2, 0, 0, 8, 8);
    pict.extendedHeader(0, 0, 8, 8);
    for (int band = 0; band < 2; ++band) {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(band ? Qt::blue : Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        pict.quickTime("jpeg", jpeg, 8, 4, 0, band * 4);
        pict.op(0x90).u16(2).rect(0, 0, 4, 8).rect(0, 0, 4, 8).rect(band * 4, 0, band * 4 + 4, 8).u16(0).zeros(8);
    }
    return pict.finish();
}

// A PNG photo followed by what stands in for it where QuickTime is missing
// (a bitmap, lines of text, a frame), then a shape beside it.
QByteArray quickTimeStandInPict()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PictBuilder pict(2, 0, 0, 12, 16);
    pict.extendedHeader(0, 0, 12, 16);
    pict.quickTime("png ", png, 16, 8);
    pict.op(0x90).u16(2).rect(0, 0, 8, 16).rect(0, 0, 8, 16).rect(0, 0, 8, 16).u16(0).zeros(16);
    pict.op(0x0D).u16(4);
    pict.op(0x28).u16(3).u16(1).u8(2).bytes("QT");
    pict.op(0x2A).u8(3).u8(2).bytes("ok");
    pict.op(0x30).rect(0, 0, 8, 16);
    pict.op(0x31).rect(9, 0, 12, 16);
    return pict.finish();
}

// Many lines of text, some large.
QByteArray manyTextsPict()
{
    PictBuilder pict(2, 0, 0, 40, 40);
    pict.extendedHeader(0, 0, 40, 40);
    for (int i = 0; i < 24; ++i) {
        pict.op(0x0D).u16(i % 3 ? 9 : 200);
        pict.op(0x28).u16(10 + i).u16(i - 4).u8(8).bytes("WWWWWWWW");
    }
    return pict.finish();
}

// A polygon of a hundred points, each edge across the frame, painted then framed.
QByteArray bigPolygonPict()
{
    PictBuilder pict(2, 0, 0, 32, 32);
    pict.extendedHeader(0, 0, 32, 32);
    pict.op(0x71).u16(10 + 4 * 100).rect(0, 0, 32, 32);
    for (int i = 0; i < 100; ++i)
        pict.u16(i % 2 ? 31 : 0).u16(i % 32);
    pict.op(0x78);
    return pict.finish();
}

// A clip of one span a row, then ovals drawn again and again inside it.
QByteArray clippedOvalsPict()
{
    PictBuilder region = PictBuilder::block();
    region.rect(0, 0, 16, 17);
    for (int y = 0; y < 16; ++y) {
        region.u16(y);
        if (y > 0)
            region.u16(y - 1).u16(y);
        region.u16(y).u16(y + 1).u16(0x7FFF);
    }
    region.u16(0x7FFF);
    const QByteArray body = region.unfinished();
    PictBuilder pict(2, 0, 0, 16, 17);
    pict.extendedHeader(0, 0, 16, 17);
    pict.op(0x01).u16(int(body.size()) + 2).bytes(body);
    pict.op(0x51).rect(0, 0, 16, 16);
    for (int i = 0; i < 40; ++i)
        pict.op(0x59);
    return pict.finish();
}

void methodSeeds()
{
    QVMethod method;
    method.Name = "Sum";
    method.Parameters = "a, b";
    method.ReturnType = 1;
    method.Script = "RETURN a + b";
    seed("methodfile", "sum", MethodFile::write(method));
    QVMethod text;
    text.Name = "Greet$";
    text.ReturnType = 2;
    text.Script = "RETURN \"hi\"";
    seed("methodfile", "greet", MethodFile::write(text));
}

// A sprite file: the name, then the picture and the mask, each a big-endian
// length and PICT bytes.
QByteArray spriteFile(const QByteArray& name, const QByteArray& picture, const QByteArray& mask)
{
    BinaryStream stream;
    stream.WriteUInt8(quint8(name.size()));
    stream.Write(name);
    stream.WriteUInt32(quint32(picture.size()));
    stream.Write(picture);
    stream.WriteUInt32(quint32(mask.size()));
    stream.Write(mask);
    return stream.data();
}

// HTML as other programs write it, and the constructs whose reading costs most.
void htmlSeeds()
{
    seed("html", "report", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Report</title><style type=\"text/css\">"
                           "p { margin-bottom: 0.08in; font-size: 11pt } h1.western { font-family: \"Arial\", sans-serif; font-size: 16pt }"
                           " td p { margin-left: 0.03in } a:link { color: #000080 }</style></head><body lang=\"en-US\">"
                           "<h1 class=\"western\"><a name=\"c1\"></a>Chapter 1</h1><p style=\"margin-bottom: 0in\"><b>Field</b> work "
                           "in the <i>valley</i> &amp; <font color=\"#ff0000\" size=\"4\">notes</font>.</p><ul><li><p>one</p><li>two</ul>"
                           "<ol start=\"3\" reversed><li value=\"7\">seven<li>six</ol><table width=\"100%\"><tr valign=\"top\">"
                           "<td width=\"50%\"><p>A1</p></td><td colspan=\"2\">B1</td></tr></table><pre>  code\n</pre></body></html>");
    seed("html", "sheets", "<style>.c1, span.c2 { color: red; font: bold 9pt Geneva } [a~=q] { font-style: italic } [a*=\"bc\"] {}"
                           " div > p + p ~ p { text-decoration: underline } @media screen { * { font-family: a, b, \"c d\" } }"
                           " @media print { p {} } @import \"x.css\"; /* a } comment */ #id { color: blue }</style>"
                           "<div class=\"c1 c2\"><p a=\"x q y\">a</p><p a=\"abcd\">b</p><p id=\"id\">c</p></div>");
    seed("html", "reader", "<title><style>* { color: green }</x></x></style><span>t</span></title><option>a<option>b<input>c"
                           "<1>d< b>e</b><li><b>f<li>g<td>h<td>i<p><b>j<p>k<br/>l<img src=\"a.png\"><script>x < y</script>"
                           "<!-- <b> --><a href='it\\'s' b>m</a><span style=\"font-size: 2em; color: #00f\">n</span>");
}

void preferencesSeed()
{
    FuzzSetup::clearScratch();
    const FolderItem file(FuzzSetup::scratch() + QStringLiteral("/Preferences"));
    EditorPreferences values;
    PreferencesFile(file, values, {[] {}, [](const QString&) { return true; }}).Write();
    QByteArray bytes;
    file.readAll(bytes);
    seed("preferences", "current", QByteArray(1, '\0') + bytes);
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-seeds <fuzz folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    FuzzSetup::start(&argc, &argv);

    seed("projectfile", "rich", projectBytes(*richProject()));
    Project plain;
    plain.Settings.CreatorCode = QStringLiteral("SEED");
    plain.Cards.append(std::make_shared<QVCard>());
    plain.Settings.numcards = 1;
    seed("projectfile", "plain", projectBytes(plain));

    seed("pict", "small", pictOf(4, 3, false));
    seed("pict", "gradient", pictOf(24, 5, true));
    seed("pict", "drawing", drawingPict(2));
    seed("pict", "drawing1", drawingPict(1));
    seed("pict", "bandedjpeg", bandedJpegPict());
    seed("pict", "quicktimestandin", quickTimeStandInPict());
    seed("pict", "manytexts", manyTextsPict());
    seed("pict", "bigpolygon", bigPolygonPict());
    seed("pict", "clippedovals", clippedOvalsPict());
    seed("rtf", "styled", styledRtf());
    seed("rtf", "plain", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Geneva;}}{\\colortbl;\\red255\\green0\\blue0;}"
                         "\\f0\\fs24 Hello \\b bold\\b0 \\cf1 red\\par \\'e9t\\'e9 \\u233?\\par}");
    // Other programs' RTF: lists with their markers, tables, nested tables.
    seed("rtf", "lists", "{\\rtf1\\ansi\\deff4{\\fonttbl{\\f4\\fswiss\\fcharset0 Liberation Sans;}}"
                         "{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u8226 ?;}}\\listid1}}"
                         "\\pard\\plain\\ls1{\\listtext\\pard\\plain \\u8226\\'95\\tab}One\\par"
                         "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}Two\\par"
                         "{\\listtext\\pard\\plain \\bullet\\tab}\\bullet\\tx360\\tab Three}");
    seed("rtf", "tables", "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\pard\\intbl A1\\cell B1\\cell\\row"
                          "{\\trowd\\trkeep\\intbl{{\\pard\\intbl A2\\par}\\cell}{{\\pard\\intbl B2\\par}\\cell}\\intbl\\row}"
                          "\\pard\\intbl a\\nestcell b\\nestcell{\\*\\nesttableprops\\nestrow}{\\nonesttables b}\\cell\\row"
                          "\\pard after\\par}");
    // Many style runs, as our writer puts a word processor's small changes.
    seed("rtf", "runs", [] {
        StyledText text;
        StyledTextStyle italic;
        italic.italic = true;
        for (int i = 0; i < 48; ++i)
            text.appendText(i % 3 ? QStringLiteral("ab") : QStringLiteral("c "), i % 2 ? italic : StyledTextStyle());
        return RtfWriter::write(text);
    }());
    // A list numbered only in its list table, its items' own markers blank.
    seed("rtf", "listtable", "{\\rtf1\\ansi{\\*\\listtable{\\list\\listtemplateid1"
                             "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
                             "{\\listlevel\\levelnfc4\\levelstartat2{\\leveltext\\'04\\'00.\\'01);}{\\levelnumbers\\'01\\'03;}}"
                             "{\\listname ;}\\listid1000}}"
                             "{\\*\\listoverridetable{\\listoverride\\listid1000\\listoverridecount0\\ls1}}"
                             "{\\listtext\\pard\\plain \\tab}\\pard\\plain\\ls1\\ilvl0 One\\par"
                             "{\\listtext\\pard\\plain \\tab}\\pard\\plain\\ls1\\ilvl1 One a\\par"
                             "{\\listtext\\pard\\plain \\tab}\\pard\\plain\\ls1\\ilvl0 Two}");
    // Tables as word processors write them: colours, fonts, styles, lists
    // and their overrides, with a picture and a field beside the text.
    seed("rtf", "headtables", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}"
                          "{\\f1\\fswiss\\fcharset0 Arial{\\*\\falt Helvetica};}{\\f2\\fnil\\fcharset77 Geneva;}}"
                          "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;;\\red0\\green128\\blue0;}"
                          "{\\stylesheet{\\s0\\snext0\\f0\\fs24 Normal;}{\\s1\\sbasedon0\\snext0\\b\\fs32 Heading;}}"
                          "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1"
                          "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}{\\listname ;}\\listid1}}"
                          "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount1"
                          "{\\lfolevel\\listoverridestartat\\levelstartat3}\\ls1}}"
                          "{\\info{\\title Notes}}{\\*\\generator Writer;}"
                          "\\pard\\s1\\f1\\cf2 Heading\\par\\pard\\f0\\cf4 Text {\\pict\\pngblip\\picw2\\pich2 89504e47\n0d0a1a0a}"
                          "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par"
                          "{\\listtext\\tab}\\ls1 item\\par}");
    // Associated character properties: Arabic after \rtlch, Japanese after
    // \dbch, as LibreOffice and Word write them.
    seed("rtf", "associated", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fnil DejaVu Sans;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\plain\\loch\\f0\\fs24 Arabic: "
                              "{\\ltrch \\rtlch\\ab\\af1\\acf1 \\u1575?\\u1604?(1) \\u1576?}"
                              "{\\rtlch\\fcs1 \\ai\\afs32\\aul \\ltrch\\fcs0 \\fs20 Latin \\u1575?}\\par "
                              "Japanese: {\\dbch\\ab\\dbch\\af1 \\u25161?\\u12290?\\u-223?}"
                              "{\\hich\\af1\\dbch\\afs40\\aoutl\\ashad\\aexpnd-4\\loch\\f1 x\\u-10176?\\u-9216?}"
                              "{\\rtlch\\ab\\plain \\u1575?}\\par}");
    // Letters of several scripts each in a size and a font of its own: each
    // new face weighs on the work budget.
    seed("rtf", "faces", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Missing One;}{\\f1\\fnil Missing Two;}}"
                         "\\fs2 a\\fs4 \\u945?\\rtlch\\af1\\afs6 \\u1488?\\u2325?\\dbch\\af0\\afs8 \\u12354?"
                         "\\f1\\b\\fs10 \\u-10176?\\u-9216?\\i\\fs10 \\u3585?\\par}");
    htmlSeeds();
    seed("socketframe", "frames", [] {
        QByteArray arrivals;
        const QByteArray stream = SocketFrame::Encode("MOVE", "12,34") + SocketFrame::Encode("", "")
            + SocketFrame::Encode("CHAT", QByteArray("h\xC3\xA9llo", 6));
        for (qsizetype at = 0; at < stream.size(); at += 7) {
            const QByteArray piece = stream.mid(at, 7);
            arrivals += char(piece.size()) + piece;
        }
        return arrivals;
    }());
    // The group's mode, what the scripts do, then the operations on peers.
    const QByteArray reactions("\x00\x03\x00\x05\x01\x00\x02\x04", 8);
    const char peers[] = "\x00\x00" "\x00\x00" "\x01\x00" "\x02" "ab" "\x03" "xyz" "\x07\x00" "\x03\x01" "\x07\x00"
                         "\x00\x00" "\x02\x02\x05" "\xFC" "0010" "\x07\x00" "\x05\x00" "\x04\x01" "\x07\x00";
    seed("socketgroup", "peers", QByteArray(1, '\x00') + reactions + QByteArray(peers, sizeof peers - 1));
    const char direct[] = "\x00\x00" "\x02\x00\x04" "raw!" "\x06\x00" "\x00\x00" "\x07\x00" "\x03\x00" "\x07\x00";
    seed("socketgroup", "direct", QByteArray(1, '\x03') + reactions + QByteArray(direct, sizeof direct - 1));
    scriptSeeds();
    methodSeeds();
    seed("spritefile", "masked", spriteFile("ball", pictOf(6, 5, true), pictOf(6, 5, false)));
    seed("spritefile", "plain", spriteFile("wall", pictOf(3, 7, false), {}));
    gameDataSeed();
    preferencesSeed();
    seed("picture", "transparent16.png", TransparentPng::drawing());
    seed("picture", "plain.png", [] {
        QImage image(5, 3, QImage::Format_ARGB32);
        image.fill(qRgba(200, 100, 50, 128));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }());
    return 0;
}
