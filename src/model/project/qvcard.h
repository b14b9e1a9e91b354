#pragma once

#include "framework/graphics/picture.h"
#include "framework/core/result.h"
#include "model/project/onebasedlist.h"
#include "model/project/picturebytescache.h"
#include "model/project/qvbutton.h"
#include "model/project/qvclickarea.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class BinaryStream;
class PictureBudget;
class PictureFileWriter;

// One card of a project: picture, styled text, buttons, click areas, sound
// and the scripts of its 17 events.
class QVCard
{
public:
    static constexpr int EventCount = 17;
    static constexpr int ButtonCount = 8;

    // A new card has eight fresh buttons numbered 1 to 8 and no click areas;
    // everything else is empty, 0, black or false.
    QVCard();

    // RTF data, UTF-8; empty for a card without text.
    QByteArray RTFText;
    // 0, 2, 3, 4, 6 or 8.
    int32_t NumButtons = 0;
    // Always buttons 1 to 8; those above NumButtons are neither shown nor stored.
    OneBasedList<QVButtonPtr> Buttons;
    PicturePtr Picture;
    QColor BGColor = QColor(0, 0, 0);
    bool FramePict = false;
    bool FrameTxt = false;
    QByteArray PlaySound;
    bool WidePicture = false;
    // Source text of each card event's script, by event number 0 to 16.
    std::array<QByteArray, EventCount> Scripts;
    // At most 255.
    OneBasedList<QVClickAreaPtr> ClickAreas;
    bool SoundWaitFinished = false;
    bool DoPlaySound = false;
    bool WideText = false;
    bool FitToWindow = false;
    bool SoundLooping = false;
    // Set by the compiler, by event number.
    std::array<uint32_t, EventCount> CompiledScripts{};

    // The card record in its project form.
    QByteArray ExportAsString() const;
    // The card record in its compiled form: compiled script numbers instead
    // of scripts, and the name of the picture's file, written through the
    // writer, instead of its bytes. Nothing when the file cannot be written
    // (the writer tells why).
    std::optional<QByteArray> ExportCompiled(PictureFileWriter& pictures) const;
    // Fills this fresh card from a project-form record of a file of the given
    // version, its picture within the budget when one is given. On failure
    // the problem's message gives the reason.
    Result<void> ImportFromString(const QByteArray& bytes, int fileVersion, PictureBudget* pictures = nullptr);

    // Fills this fresh card from a compiled-form record (compiled script
    // numbers) and gives the name of the picture's file (empty for none; the
    // caller loads it). On failure the problem's message gives the reason.
    Result<QByteArray> ImportCompiled(const QByteArray& bytes);

    // Empties every reference to the sound of that name (any letter case).
    void ClearSoundReference(const QByteArray& name);
    // Every reference to the sound of that name (any letter case) takes the new name.
    void RenameSoundReference(const QByteArray& name, const QByteArray& newName);
    int32_t ClickAreaCount() const { return ClickAreas.count(); }
    // Converts the old syntax in every script of the card, its buttons 1 to
    // NumButtons and its click areas; true when anything changed.
    bool FixMyScripts();

    // Picture bytes of Picture: the bytes it was read from while unchanged.
    QByteArray PictureBytes() const;

private:
    // The compiled form when pictures is given; false when its picture file fails.
    bool writeRecord(BinaryStream& stream, PictureFileWriter* pictures) const;

    PictureBytesCache pictureBytes_;
};

using QVCardPtr = std::shared_ptr<QVCard>;
