/*
 * Runs a separate sound program against a private PulseAudio server and checks both what the
 * program prints and what comes out of the server's null sink. The fixture starts the server and
 * has sox make the test sounds; a test then starts parec on the sink's monitor, runs the program
 * with a list of commands and waits for it to exit before it stops the recording. The raw samples
 * are cut into bursts, whose length and pitch tell which sound was heard. The daemon, the recorder
 * and the program meet at one socket in a temporary folder.
 */
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Must equal the rate startRecording() asks parec for, since the times and pitches in bursts() are
// worked out from it.
constexpr int rate = 48000;

// A PulseAudio server of the test's own whose one output is a null sink;
// what is played into it can be recorded from its monitor.
class SoundServer {
public:
    // The daemon is ended here, before the members go and the temporary folder is removed.
    ~SoundServer() { kill(); }

    // False if the folder or the daemon cannot be had, or if no client gets an answer in 100
    // tries.
    bool start()
    {
        if (!folder_.isValid())
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment.insert(QStringLiteral("HOME"), folder_.path());
        daemon_.setProcessEnvironment(environment);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -n the default script is not run, so just the modules named here are loaded.
        // Undaemonized, the server stays the child process that kill() can reach, and the negative
        // idle time keeps it up while it has no clients.
        daemon_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--log-level=error"),
                       QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket(),
                       QStringLiteral("--load=module-null-sink sink_name=out")});
        if (!daemon_.waitForStarted())
            return false;
        // A started process does not yet take clients, so pactl asks until it gets an answer.
        for (int i = 0; i < 100; ++i) {
            QProcess info;
            info.setProcessEnvironment(clientEnvironment());
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished() && info.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    void kill()
    {
        // A test may have killed the server already; the destructor then finds nothing to do.
        if (daemon_.state() == QProcess::NotRunning)
            return;
        daemon_.kill();
        daemon_.waitForFinished();
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        return environment;
    }

    QString file(const QString& name) const { return folder_.filePath(name); }

private:
    QString socket() const { return folder_.filePath(QStringLiteral("native")); }

    QTemporaryDir folder_;
    QProcess daemon_;
};

// One stretch of sound in a recording.
struct Burst {
    // A multiple of 0.01, as bursts are measured in whole windows.
    double seconds = 0;
    // Upward zero crossings per second.
    double hertz = 0;
};

// The stretches of sound, split by silences of 20 ms or more.
std::vector<Burst> bursts(const QByteArray& recording)
{
    // 480 samples, which is 10 ms.
    constexpr int window = rate / 100;
    const auto* samples = reinterpret_cast<const int16_t*>(recording.constData());
    // Two bytes a sample; a part window at the end is dropped.
    const int windows = int(recording.size() / 2 / window);
    std::vector<Burst> found;
    // The first window of the open burst, or -1 between bursts.
    int start = -1;
    int quiet = 0;
    // Ends the burst before window `end`. A 440 Hz tone of 30 windows crosses zero upwards about
    // 132 times, and 132 / 0.3 gives 440.
    auto close = [&](int end) {
        int crossings = 0;
        for (int i = start * window + 1; i < end * window; ++i)
            crossings += samples[i - 1] < 0 && samples[i] >= 0;
        const double seconds = double(end - start) / 100;
        found.push_back({seconds, crossings / seconds});
        start = -1;
    };
    for (int w = 0; w < windows; ++w) {
        double energy = 0;
        for (int i = 0; i < window; ++i)
            energy += double(samples[w * window + i]) * samples[w * window + i];
        const bool loud = std::sqrt(energy / window) > 1000;
        if (loud) {
            if (start < 0)
                start = w;
            quiet = 0;
        } else if (start >= 0 && ++quiet >= 2) {
            // The end is the first of the quiet windows: with 10 to 39 loud, the second quiet one
            // is 41, and close(40) makes 30 windows or 0.3 s. A single quiet window does not split
            // a burst.
            close(w - quiet + 1);
        }
    }
    // The recording stopped within a burst; at most one quiet window trails it and is not counted.
    if (start >= 0)
        close(windows - quiet);
    return found;
}

class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            GTEST_SKIP() << "PulseAudio is not installed";
        ASSERT_TRUE(server.start());
        tone(QStringLiteral("a.wav"), {"synth", "0.3", "sine", "440"});
        tone(QStringLiteral("b.wav"), {"-r", "22050", "-b", "8", "synth", "0.3", "sine", "880"});
        // The silence after the tone parts the repeats of a loop into bursts of their own.
        tone(QStringLiteral("beat.wav"), {"synth", "0.1", "sine", "660", "pad", "0", "0.1"});
    }

    void tone(const QString& name, const QStringList& effects)
    {
        QStringList arguments = {QStringLiteral("-n"), server.file(name)};
        arguments += effects;
        QProcess sox;
        sox.start(QStringLiteral("sox"), arguments);
        ASSERT_TRUE(sox.waitForFinished());
        ASSERT_EQ(sox.exitCode(), 0);
    }

    void startRecording()
    {
        recorder.setProcessEnvironment(server.clientEnvironment());
        recorder.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("out.monitor"),
                                                 QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                                 QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                                                 QStringLiteral("--latency-msec=20")});
        ASSERT_TRUE(recorder.waitForStarted());
    }

    QByteArray stopRecording()
    {
        // What parec wrote stays buffered in the QProcess, so it can be read after the process has
        // ended.
        recorder.terminate();
        recorder.waitForFinished();
        return recorder.readAllStandardOutput();
    }

    // Starts the sound program on the server with the commands.
    void play(QStringList commands)
    {
        // Each load goes in front of the last, so they run as beat, b, a, the order in which the
        // tests expect the "loaded" lines.
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("beat")})
            commands = QStringList({QStringLiteral("load"), name, server.file(name + QStringLiteral(".wav"))}) + commands;
        program.setProcessEnvironment(server.clientEnvironment());
        program.start(QStringLiteral(VIRIRIV_SOUND_SCRIPT), commands);
        ASSERT_TRUE(program.waitForStarted());
    }

    QStringList finish()
    {
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0);
        // Holds just the output a test has not read before.
        return QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declared first and so destroyed last: the processes below are gone before their server and
    // its folder.
    SoundServer server;
    QProcess recorder;
    QProcess program;
};

TEST_F(SoundServerTest, EverySoundIsHeardToItsEndEachTimeAndThenNoLonger)
{
    startRecording();
    QStringList commands;
    // The waits leave silence between the sounds, without which bursts() would join them.
    for (int i = 0; i < 5; ++i)
        commands << QStringList{"play", "a", "end", "a", "10000", "playing", "a", "wait", "100",
                                "play", "b", "end", "b", "10000", "playing", "b", "wait", "100"};
    play(commands);
    const QStringList said = finish();
    const QByteArray recording = stopRecording();

    QStringList expected = {"loaded beat 1", "loaded b 1", "loaded a 1"};
    for (int i = 0; i < 5; ++i)
        expected << QStringList{"ended a", "playing a 0", "ended b", "playing b 0"};
    EXPECT_EQ(said, expected);
    const std::vector<Burst> heard = bursts(recording);
    ASSERT_EQ(heard.size(), 10u);
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(heard[i].seconds, 0.3, 0.02);
        // Even bursts are a, odd ones b.
        EXPECT_NEAR(heard[i].hertz, i % 2 ? 880 : 440, 15);
    }
}

TEST_F(SoundServerTest, ALoopRepeatsUntilStopped)
{
    startRecording();
    play({"loop", "beat", "wait", "3000", "playing", "beat", "stop", "beat", "playing", "beat", "wait", "300"});
    const QStringList said = finish();
    const QByteArray recording = stopRecording();

    // Skips the three "loaded" lines.
    EXPECT_EQ(said.mid(3), QStringList({"playing beat 1", "playing beat 0"}));
    const std::vector<Burst> heard = bursts(recording);
    ASSERT_GE(heard.size(), 10u);
    // The last burst is left out, as the stop may have cut it short.
    for (size_t i = 0; i + 1 < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(heard[i].seconds, 0.1, 0.02);
        EXPECT_NEAR(heard[i].hertz, 660, 15);
    }
}

TEST_F(SoundServerTest, AServerThatDiesEndsEverySoundAndLaterSoundsAtOnce)
{
    play({"loop", "beat", "play", "a", "line", "playing", "end", "beat", "20000", "playing", "a", "play", "b",
          "playing", "b"});
    ASSERT_TRUE(program.waitForReadyRead(10000));
    // Reading here also takes the lines printed so far, so finish() returns what follows the
    // server's death.
    while (!program.readAllStandardOutput().contains("playing") && program.waitForReadyRead(10000)) {
    }
    server.kill();
    // Sent after the kill, so that the commands still to come run without a server.
    program.write("go on\n");
    const QStringList said = finish();
    // A loop does not end by itself, so "ended beat" shows that losing the server ended it.
    EXPECT_EQ(said, QStringList({"ended beat", "playing a 0", "playing b 0"}));
}

} // namespace
