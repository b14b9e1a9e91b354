#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// One of a card's eight push buttons.
class QVButton
{
public:
    QString Caption;
    QByteArray Script;
    QByteArray PlaySound;
    int32_t GoToCard = 0;
    // Menu command run when DoTheMenu is set: 0 New, 1 Open, 2 Save, 3 Quit, 4 About.
    int32_t Domenu = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // The button's number on its card, 1 to 8; not stored in the record.
    int32_t ButtonNum = 0;
    bool Enabled = false;
    bool Visible = false;
    bool DoTheMenu = false;
    bool SoundWaitFinished = false;
    bool soundlooping = false;
    // Set by the compiler.
    uint32_t CompiledScript = 0;

    // The button record in its project form, or in its compiled form, which
    // holds CompiledScript (below 2^24) instead of the script text.
    QByteArray ExportAsString(bool compiled = false) const;
    // Fills the button from a project-form record of a file of the given
    // version; false when the record is shorter than its fields. ButtonNum
    // and CompiledScript are kept.
    bool ImportFromString(const QByteArray& bytes, int fileVersion);
    // Fills the button from a compiled-form record; false when the record is
    // shorter or longer than its fields. ButtonNum is kept, Script emptied.
    bool ImportCompiled(const QByteArray& bytes);
};

using QVButtonPtr = std::shared_ptr<QVButton>;
