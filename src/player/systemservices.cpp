/*
 * Hands speech, addresses and files to Qt's speech engine and desktop services. Each call looks
 * first in the one shared set of overrides; a function set there takes the call instead of the
 * system.
 */
#include "player/systemservices.h"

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
    // Set before the attempt, so a system without a working engine is asked once and not at every
    // call.
    if (!tried) {
        tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            engine = new QTextToSpeech(QCoreApplication::instance());
            // Deleting the engine also clears the QPointer, so callers get null.
            if (engine->state() == QTextToSpeech::Error)
                delete engine;
        }
    }
    return engine;
}

} // namespace

void SystemServices::Speak(const QString& text)
{
    // Checked before speechEngine, so no engine is made while an override is set.
    if (overrides().speak) {
        overrides().speak(text);
        return;
    }
    if (QTextToSpeech* engine = speechEngine())
        engine->say(text);
}

void SystemServices::ShowURL(const QString& address)
{
    if (overrides().showURL) {
        overrides().showURL(address);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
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
