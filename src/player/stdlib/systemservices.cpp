#include "player/stdlib/systemservices.h"

#include "framework/folderitem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QTextToSpeech>
#include <QUrl>

namespace {

// One engine for the application's life, made when first asked for; none
// when the system has no speech engine.
QTextToSpeech* speechEngine()
{
    static QPointer<QTextToSpeech> engine;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            engine = new QTextToSpeech(QCoreApplication::instance());
            if (engine->state() == QTextToSpeech::Error)
                delete engine;
        }
    }
    return engine;
}

} // namespace

void SystemServices::Speak(const QString& text)
{
    if (overrides().speak) {
        overrides().speak(text);
        return;
    }
    if (QTextToSpeech* engine = speechEngine())
        engine->say(text);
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
