#pragma once

#include <QByteArray>
#include <QString>

class ScriptedDialogs;

// What every harness needs before its first input: a Qt application on the
// offscreen platform, a home and a scratch folder of its own, and dialogs
// that answer at once.
class FuzzSetup {
public:
    static void start(int* argc, char*** argv);
    static ScriptedDialogs& dialogs();
    // A folder for the files one input needs; emptied by clear().
    static QString scratch();
    static void clearScratch();
    // The input as bytes, without a copy.
    static QByteArray bytes(const uint8_t* data, size_t size);
};
