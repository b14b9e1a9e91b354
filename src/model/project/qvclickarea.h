#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

// An invisible rectangle on a card's picture that reacts to the mouse while a
// game runs.
class QVClickArea
{
public:
    QByteArray Script;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t gotocard = 0;
    bool enabled = false;
    QByteArray playSound;
    bool dothemenu = false;
    int32_t domenu = 0;
    bool SoundWaitFinished = false;
    // The click area's number on its card, from 1; not stored in the record.
    int32_t clicknum = 0;
    bool Invert = false;
    bool DoOnDown = false;
    bool soundlooping = false;
    // Set by the compiler.
    uint32_t CompiledScript = 0;

    // Strictly inside the rectangle.
    bool InBounds(int32_t x, int32_t y) const;
    // Strictly inside the rectangle grown by 2 pixels on every side.
    bool InBoundsLoose(int32_t x, int32_t y) const;
    // Inside the 4 by 4 resize handle at the bottom-right corner.
    bool InBoundsResize(int32_t x, int32_t y) const;

    // The click-area record in its project form, or in its compiled form,
    // which holds CompiledScript (below 2^24) instead of the script text.
    QByteArray ExportAsString(bool compiled = false) const;
    // Fills the click area from a project-form record; false when the record
    // is shorter than its fields. clicknum and CompiledScript are kept.
    bool ImportFromString(const QByteArray& bytes);
    // Fills the click area from a compiled-form record; false when the record
    // is shorter or longer than its fields. clicknum is kept, Script emptied.
    bool ImportCompiled(const QByteArray& bytes);

private:
    bool importRecord(const QByteArray& bytes, bool compiled);
};

using QVClickAreaPtr = std::shared_ptr<QVClickArea>;
