// Writes the seed corpora and the script dictionary of the harnesses from
// our own writers: make-seeds <fuzz folder>.
#include "fuzzsetup.h"
#include "framework/binarystream.h"
#include "framework/folderitem.h"
#include "model/methodfile.h"
#include "model/pictcodec.h"
#include "model/project.h"
#include "model/projectwriter.h"
#include "model/qvcard.h"
#include "model/qvmethod.h"
#include "model/richproject.h"
#include "player/net/socketframe.h"
#include "script/compiledtables.h"
#include "script/compileoptions.h"
#include "script/compileprogress.h"
#include "script/completionlist.h"
#include "script/gamedatafile.h"
#include "script/projectcompiler.h"
#include "shell/editorpreferences.h"
#include "shell/preferencesfile.h"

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
    return 0;
}
