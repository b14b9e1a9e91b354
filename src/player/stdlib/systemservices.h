#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class FolderItem;

// What the game hands to the system: speech, web addresses and files to
// open. Tests set overrides so nothing is spoken or opened.
class SystemServices
{
public:
    struct Overrides {
        std::function<void(const QString&)> speak;
        std::function<void(const QString&)> showURL;
        std::function<void(const QString&)> launch;
    };

    // Speaks the text without waiting, in the pieces of SpeechPieces (the
    // override hears each piece); a text spoken meanwhile ends the one before.
    // Nothing when no speech engine exists.
    static void Speak(const QByteArray& text);
    // The system opens a web or mail address; anything else (an empty text
    // included) is passed over without a word.
    static void ShowURL(const QString& address);
    // The system opens the file with its application.
    static void Launch(const FolderItem& file);

    static Overrides& overrides();
};
