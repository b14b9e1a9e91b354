#include "player/stdlib/systemservices.h"

#include "framework/files/folderitem.h"
#include "player/stdlib/speechpieces.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTextToSpeech>
#include <QUrl>

namespace {

// What is left to speak of the last text.
SpeechPieces& pieces()
{
    static SpeechPieces instance;
    return instance;
}

// One engine for the application's life, made when first asked for; none
// when the system has no speech engine. When it has spoken a piece, it goes
// on with the next.
QTextToSpeech* speechEngine()
{
    static QPointer<QTextToSpeech> engine;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            engine = new QTextToSpeech(QCoreApplication::instance());
            if (engine->state() == QTextToSpeech::Error) {
                delete engine;
            } else {
                // Only the end of a piece that was heard starting moves on: a
                // text replaced while it was spoken ends without its next piece.
                static bool speaking = false;
                QObject::connect(engine, &QTextToSpeech::stateChanged, engine, [](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Speaking) {
                        speaking = true;
                    } else if (state == QTextToSpeech::Ready && speaking) {
                        speaking = false;
                        const QString piece = pieces().next();
                        if (!piece.isEmpty())
                            engine->say(piece);
                    } else if (state == QTextToSpeech::Error) {
                        speaking = false;
                        pieces().clear();
                    }
                });
            }
        }
    }
    return engine;
}

} // namespace

void SystemServices::Speak(const QByteArray& text)
{
    pieces().start(text);
    if (overrides().speak) {
        for (QString piece = pieces().next(); !piece.isEmpty(); piece = pieces().next())
            overrides().speak(piece);
        return;
    }
    QTextToSpeech* engine = speechEngine();
    if (!engine)
        return;
    const QString first = pieces().next();
    if (first.isEmpty())
        engine->stop();
    else
        engine->say(first);
}

void SystemServices::ShowURL(const QString& address)
{
    // Web and mail addresses only: a file or any other scheme would reach the
    // desktop's opener around the game's folder rule.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    if (!url.isValid() || !schemes.contains(url.scheme(), Qt::CaseInsensitive))
        return;
    if (overrides().showURL)
        overrides().showURL(address);
    else
        QDesktopServices::openUrl(url);
}

void SystemServices::Launch(const FolderItem& file)
{
    if (overrides().launch) {
        overrides().launch(file.path());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.path()));
}

SystemServices::Overrides& SystemServices::overrides()
{
    static Overrides instance;
    return instance;
}
