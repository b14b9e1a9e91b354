// Runs built games that hand one long text to a statement (a window title,
// the text window, measuring, speech, PRINT) in the Release player under
// /usr/bin/time -v, and prints each run's peak memory and time beside those
// of the same game without the statement (the anchor: it only builds the
// text). After the statement the game's timer ticks five times, then the
// game quits: a player that stops answering takes longer.
#include "model/project/project.h"
#include "common/builtgame.h"
#include "model/project/qvcard.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int LimitMs = 180000;

struct Case {
    const char* name;
    int doublings; // the text is its unit doubled this many times: 8 << n bytes
    const char* statement;
    const char* unit = "abcdefg ";
};

struct Measured {
    bool finished = false;
    int status = -1;
    double megabytes = 0;
    double seconds = 0;
};

QByteArray script(const char* unit, int doublings, const char* statement)
{
    QByteArray text = "LET T$ = \"" + QByteArray(unit) + "\"\rFOR I = 1 TO " + QByteArray::number(doublings)
                      + "\r  LET T$ = T$ + T$\rNEXT\r";
    if (statement)
        text += QByteArray(statement) + "\r";
    text += "ON TIMER 2\r  LET ticks = ticks + 1\r  IF ticks >= 5 THEN\r    QUIT\r  END IF\rEND TIMER";
    return text;
}

bool writeGame(const QString& folder, const QByteArray& openCard)
{
    Project project;
    project.Settings.numcards = 1;
    project.Settings.begincard = 1;
    project.Settings.WindowSize = 1;
    project.GlobalScripts.resize(Project::GlobalEventCount);
    auto card = std::make_shared<QVCard>();
    card->Scripts[0] = openCard;
    project.Cards.append(card);
    return writeBuiltGame(project, folder, QStringLiteral("Texts"));
}

Measured play(const QByteArray& openCard)
{
    Measured measured;
    QTemporaryDir folder;
    if (!folder.isValid() || !writeGame(folder.path(), openCard))
        return measured;
    QProcess time;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
    time.setProcessEnvironment(environment);
    time.start(QStringLiteral("/usr/bin/time"),
               {QStringLiteral("-v"), QStringLiteral(VIRIRIV_PLAYER), folder.path()});
    measured.finished = time.waitForFinished(LimitMs);
    if (!measured.finished) {
        time.kill();
        time.waitForFinished();
        return measured;
    }
    const QString report = QString::fromLocal8Bit(time.readAllStandardError());
    const QRegularExpressionMatch rss =
        QRegularExpression(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)")).match(report);
    const QRegularExpressionMatch wall =
        QRegularExpression(QStringLiteral("Elapsed \\(wall clock\\) time \\(h:mm:ss or m:ss\\): (?:(\\d+):)?(\\d+):([\\d.]+)"))
            .match(report);
    const QRegularExpressionMatch status =
        QRegularExpression(QStringLiteral("Exit status: (\\d+)")).match(report);
    measured.megabytes = rss.captured(1).toDouble() / 1024;
    measured.seconds = wall.captured(1).toDouble() * 3600 + wall.captured(2).toDouble() * 60 + wall.captured(3).toDouble();
    measured.status = status.hasMatch() ? status.captured(1).toInt() : -1;
    return measured;
}

} // namespace

// Usage: bench_texts [case name]; bench_texts --game FOLDER DOUBLINGS STATEMENT
// writes such a game into FOLDER, to play it by hand.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--game") == 0)
        return writeGame(QString::fromLocal8Bit(argv[2]), script("abcdefg ", atoi(argv[3]), argv[4])) ? 0 : 1;
    const Case cases[] = {
        {"title_16mib", 21, "SETWINDOWTITLE T$"},
        {"textwindow_128mib", 24, "TEXTWINDOW \"Text\", T$"},
        {"textwindow_one_word_1mib", 17, "TEXTWINDOW \"Text\", T$", "abcdefgh"},
        {"stringwidth_1mib", 17, "LET W = STRINGWIDTH(T$, \"Geneva\", 12)"},
        {"stringwidth_128mib", 24, "LET W = STRINGWIDTH(T$, \"Geneva\", 12)"},
        {"speak_256kib", 15, "SPEAKSTRING T$"},
        {"speak_16mib", 21, "SPEAKSTRING T$"},
        {"print_1mib", 17, "PRINT T$"},
        {"print_1mib_one_word", 17, "PRINT T$", "abcdefgh"},
    };
    QMap<QByteArray, Measured> anchors;
    for (const Case& c : cases) {
        if (argc > 1 && qstrcmp(argv[1], c.name) != 0)
            continue;
        const QByteArray anchorKey = c.unit + QByteArray::number(c.doublings);
        if (!anchors.contains(anchorKey))
            anchors[anchorKey] = play(script(c.unit, c.doublings, nullptr));
        const Measured& anchor = anchors[anchorKey];
        const Measured ours = play(script(c.unit, c.doublings, c.statement));
        if (!anchor.finished || !ours.finished) {
            std::printf("%s not_finished within %d s\n", c.name, LimitMs / 1000);
            continue;
        }
        // Status 2: the game ended on its scripting exception (a refused text).
        std::printf("%s_status=%d %s_mb=%.0f anchor_mb=%.0f %s_s=%.2f anchor_s=%.2f\n", c.name, ours.status, c.name,
                    ours.megabytes, anchor.megabytes, c.name, ours.seconds, anchor.seconds);
        std::printf("%s_rss_vs_anchor=%.2f\n", c.name, ours.megabytes / anchor.megabytes);
        std::printf("%s_time_vs_anchor=%.2f\n", c.name, ours.seconds / anchor.seconds);
    }
    return 0;
}
