// Imports a looping sound of each format as the media palette does, plays it
// looped through the sound output into a PulseAudio server of its own, records
// what the server played and prints, per format: the loop period heard (in
// the file's samples) beside the file's sample count (what ffmpeg decodes from
// it), the silence before the sound's first sample beside a WAV started at the
// same moment, and the silence and the dip at its loop points.
// The sounds are 2 and 5 seconds of a 441 Hz tone at 44.1 kHz that opens with
// a 20 ms chirp, which marks each pass: made as a WAV by ffmpeg's own source
// and encoded by ffmpeg (libmp3lame with its encoder header, libvorbis,
// libopus, aac in .m4a, flac). Silence elsewhere in the passes, where the
// sound output ran dry on a busy machine, is printed too: it lengthens a
// pass, so the period printed is the shortest pass heard. Prints figures;
// asserts nothing.
#include "framework/dialogs/dialogbackend.h"
#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/soundoutput.h"
#include "framework/soundserver/soundserver.h"
#include "media/sounds/qtsoundextract.h"
#include "player/standalone/streamdialogbackend.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int rate = 48000;
constexpr int toneRate = 44100;
constexpr double tonePeak = 16384;
constexpr int chirpFrames = rate / 50;
constexpr int millisecond = rate / 1000;
constexpr int limitMs = 120000;

// The tone's expression for ffmpeg's aevalsrc: a chirp from 500 to 5000 Hz,
// then 441 Hz, whose whole periods end each second on the chirp's start.
const QString tone = QStringLiteral("0.5*if(lt(t,0.02),sin(2*PI*(500*t+112500*t*t)),sin(2*PI*441*t))");

bool ffmpeg(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    const bool finished = process.waitForFinished(limitMs);
    if (output)
        *output = process.readAllStandardOutput();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The samples per channel that ffmpeg decodes from a file.
qint64 ffmpegSamples(const QString& path)
{
    QByteArray decoded;
    if (!ffmpeg({QStringLiteral("-i"), path, QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-f"),
                 QStringLiteral("s16le"), QStringLiteral("-")},
                &decoded))
        return -1;
    return decoded.size() / 2;
}

// A WAV of the tone; `left` false leaves its left channel silent.
bool makeWav(const QString& path, int seconds, bool left = true)
{
    return ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("aevalsrc='%1|%2':s=%3:d=%4").arg(left ? tone : QStringLiteral("0"), tone).arg(toneRate).arg(seconds),
                   QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), path});
}

QByteArray imported(const QString& path)
{
    const FolderItem movie = QTSoundExtract::QTSoundExtract(FolderItem(path));
    QByteArray bytes;
    movie.readAll(bytes);
    movie.Delete();
    return bytes;
}

// Records the null output's monitor, stereo at the output's rate, from the moment it is made.
class Recording {
public:
    Recording()
    {
        parec_.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=out.monitor"), QStringLiteral("--latency-msec=20"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                      QStringLiteral("--raw")});
        parec_.waitForStarted();
        (void)QTest::qWaitFor([this] { return take(), !bytes_.isEmpty(); }, 10000);
    }
    ~Recording()
    {
        parec_.kill();
        parec_.waitForFinished();
    }
    // One channel of what was recorded so far.
    std::vector<double> channel(int which)
    {
        take();
        const auto* samples = reinterpret_cast<const int16_t*>(bytes_.constData());
        std::vector<double> out;
        for (qsizetype i = which; i < bytes_.size() / 2; i += 2)
            out.push_back(samples[i]);
        return out;
    }

private:
    void take() { bytes_ += parec_.readAllStandardOutput(); }

    QProcess parec_;
    QByteArray bytes_;
};

// The first sample at a tenth of the tone's peak, or -1.
qint64 onset(const std::vector<double>& samples)
{
    const auto found = std::find_if(samples.begin(), samples.end(), [](double s) { return std::abs(s) > tonePeak / 10; });
    return found == samples.end() ? -1 : qint64(found - samples.begin());
}

// Where the chirp best matches the samples within [from, to); -1 where it
// matches nowhere at half its level, as where the output ran dry.
qint64 chirpAt(const std::vector<double>& samples, qint64 from, qint64 to)
{
    static const std::vector<double> chirp = [] {
        std::vector<double> c(chirpFrames);
        for (int i = 0; i < chirpFrames; ++i) {
            const double t = double(i) / rate;
            c[size_t(i)] = std::sin(2 * M_PI * (500 * t + 112500 * t * t));
        }
        return c;
    }();
    qint64 best = -1;
    double bestScore = tonePeak * chirpFrames / 4;
    for (qint64 at = std::max<qint64>(0, from); at < to && at + chirpFrames <= qint64(samples.size()); ++at) {
        double score = 0;
        for (int i = 0; i < chirpFrames; ++i)
            score += samples[size_t(at + i)] * chirp[size_t(i)];
        if (score > bestScore) {
            bestScore = score;
            best = at;
        }
    }
    return best;
}

// The level of a stretch of two tone periods, against the tone's.
double level(const std::vector<double>& samples, qint64 at)
{
    constexpr int window = 2 * rate / 441;
    double sum = 0;
    for (qint64 i = at; i < at + window; ++i)
        sum += samples[size_t(i)] * samples[size_t(i)];
    return std::sqrt(2 * sum / window) / tonePeak;
}

struct Figures {
    qint64 period = -1;       // in the file's samples, the shortest of the passes heard
    double startMs = -1;      // silence before the first sample, beside a WAV's
    // The longest quiet stretch at a loop point, and the lowest level of two
    // tone periods there: at the loop point where each is least (the sound's
    // own), and where it is most (the output may have run dry there).
    double loopSilenceMs = -1;
    double mostLoopSilenceMs = 0;
    double dipDb = -200;
    double worstDipDb = 0;
    double otherSilenceMs = 0; // quiet elsewhere in the passes heard: the sound output ran dry
};

Figures measure(SoundOutput& output, const QByteArray& sound, const QByteArray& reference, int seconds, int fileRate)
{
    Figures figures;
    MixedSoundPlayer looped(&output);
    MixedSoundPlayer wav(&output);
    if (!looped.load(sound) || !wav.load(reference))
        return figures;
    Recording recording;
    // Started together: the WAV, already decoded, in the right channel only.
    looped.play(true);
    wav.play(false);
    const int passes = 4;
    QTest::qWait(seconds * 1000 * passes + 500);
    looped.stop();
    const std::vector<double> left = recording.channel(0);
    const std::vector<double> right = recording.channel(1);
    const qint64 heard = onset(left);
    const qint64 started = onset(right);
    if (heard < 0 || started < 0)
        return figures;
    figures.startMs = double(heard - started) / millisecond;
    const qint64 nominal = qint64(seconds) * rate;
    // Each pass's start, found near where the one before says; -1 where none is found.
    std::vector<qint64> passStarts{chirpAt(left, heard - 100 * millisecond, heard + 100 * millisecond)};
    if (passStarts.front() < 0)
        return figures;
    qint64 expected = passStarts.front();
    while (expected + nominal + nominal / 10 < qint64(left.size())) {
        const qint64 from = (passStarts.back() >= 0 ? passStarts.back() : expected) + nominal;
        passStarts.push_back(chirpAt(left, from - nominal / 10, from + nominal / 10));
        expected = passStarts.back() >= 0 ? passStarts.back() : from;
    }
    std::vector<qint64> periods;
    for (size_t k = 1; k < passStarts.size(); ++k) {
        if (passStarts[k] < 0 || passStarts[k - 1] < 0)
            continue;
        periods.push_back(passStarts[k] - passStarts[k - 1]);
        // Around the loop point: the end of one pass and the start of the next.
        const qint64 from = passStarts[k] - 100 * millisecond;
        const qint64 to = passStarts[k] + 50 * millisecond;
        double quiet = 0;
        double longest = 0;
        double lowest = 1;
        for (qint64 at = from; at + millisecond <= to; at += millisecond) {
            double sum = 0;
            for (qint64 i = at; i < at + millisecond; ++i)
                sum += left[size_t(i)] * left[size_t(i)];
            quiet = std::sqrt(2 * sum / millisecond) < tonePeak / 10 ? quiet + 1 : 0;
            longest = std::max(longest, quiet);
        }
        for (qint64 at = from; at + 2 * rate / 441 <= to; at += millisecond / 4)
            lowest = std::min(lowest, level(left, at));
        const double dip = 20 * std::log10(std::max(lowest, 1e-5));
        figures.loopSilenceMs = figures.loopSilenceMs < 0 ? longest : std::min(figures.loopSilenceMs, longest);
        figures.mostLoopSilenceMs = std::max(figures.mostLoopSilenceMs, longest);
        figures.dipDb = std::max(figures.dipDb, dip);
        figures.worstDipDb = std::min(figures.worstDipDb, dip);
    }
    // Quiet milliseconds from the first pass's start to the last's, less those at the loop points.
    double quiet = 0;
    for (qint64 at = passStarts.front(); at + millisecond <= expected; at += millisecond) {
        double sum = 0;
        for (qint64 i = at; i < at + millisecond; ++i)
            sum += left[size_t(i)] * left[size_t(i)];
        quiet += std::sqrt(2 * sum / millisecond) < tonePeak / 10 ? 1 : 0;
    }
    figures.otherSilenceMs = std::max(0.0, quiet - std::max(0.0, figures.loopSilenceMs) * double(periods.size()));
    // The output running dry lengthens a pass, so the shortest is the sound's own.
    if (!periods.empty())
        figures.period = std::llround(double(*std::min_element(periods.begin(), periods.end())) * fileRate / rate);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the first use of an audio device.
    SoundServer server;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!server.start()) {
        std::fprintf(stderr, "No sound server could be started\n");
        return 1;
    }
    // The Ogg Vorbis question takes its default answer, OK.
    StreamDialogBackend unattended(stderr);
    DialogBackend::install(&unattended);
    QTemporaryDir folder;
    const struct {
        const char* name;
        const char* extension;
        QStringList codec;
        int rate;
    } formats[] = {
        {"MP3", "mp3", {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k")}, toneRate},
        {"Ogg Vorbis", "ogg", {QStringLiteral("-c:a"), QStringLiteral("libvorbis")}, toneRate},
        {"Opus", "opus", {QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("96k")}, rate},
        {"AAC (.m4a)", "m4a", {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k")}, toneRate},
        {"FLAC", "flac", {QStringLiteral("-c:a"), QStringLiteral("flac")}, toneRate},
        {"WAV", "wav", {}, toneRate},
    };
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("A looped tone of each format, imported, played and recorded from a sound server of its own\n");
    std::printf("  %-14s %12s %12s %12s %8s %16s %22s %22s %14s\n", "sound", "tone samples", "file samples",
                "loop period", "per-file", "start silence ms", "loop silence ms least", "loop dip dB least",
                "other gaps ms");
    // The WAV beside which a start is timed: short enough to be decoded whole.
    const QString reference = folder.filePath(QStringLiteral("right.wav"));
    if (!makeWav(reference, 2, false)) {
        std::printf("  The tones could not be made with ffmpeg.\n");
        DialogBackend::install(nullptr);
        return 1;
    }
    const QByteArray referenceSound = imported(reference);
    SoundOutput output;
    {
        // The output opened, so that the first sound measured does not wait on it.
        MixedSoundPlayer warmUp(&output);
        warmUp.load(referenceSound);
        warmUp.play(false);
        QTest::qWait(3000);
    }
    for (const int seconds : {2, 5}) {
        const QString wav = folder.filePath(QStringLiteral("tone%1.wav").arg(seconds));
        if (!makeWav(wav, seconds)) {
            std::printf("  The tones could not be made with ffmpeg.\n");
            DialogBackend::install(nullptr);
            return 1;
        }
        for (const auto& format : formats) {
            QString file = wav;
            if (!format.codec.isEmpty()) {
                file = folder.filePath(QStringLiteral("tone%1.%2").arg(seconds).arg(QString::fromLatin1(format.extension)));
                if (!ffmpeg(QStringList{QStringLiteral("-i"), wav} + format.codec + QStringList{file})) {
                    std::printf("  %-14s not made: no encoder\n", format.name);
                    continue;
                }
            }
            const QString name = QStringLiteral("%1 %2 s").arg(QString::fromLatin1(format.name)).arg(seconds);
            const qint64 samples = ffmpegSamples(file);
            const Figures f = measure(output, imported(file), referenceSound, seconds, format.rate);
            std::printf("  %-14s %12lld %12lld %12lld %8lld %16.1f %13.1f (%5.1f) %13.1f (%6.1f) %14.1f\n",
                        qPrintable(name), qint64(seconds) * format.rate, samples, f.period, f.period - samples,
                        f.startMs, f.loopSilenceMs, f.mostLoopSilenceMs, f.dipDb, f.worstDipDb, f.otherSilenceMs);
        }
    }
    std::printf("(In brackets: the most at any loop point, where the output may have run dry on a busy machine.\n"
                " AAC: ffmpeg's command decodes the padding after the last sample that the file's edit list ends the "
                "sound on.)\n");
    DialogBackend::install(nullptr);
    return 0;
}
