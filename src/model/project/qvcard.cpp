/*
 * Writes a card to its binary record and reads it back, with the records of its buttons and click
 * areas nested inside. One writer serves both forms, and a picture file writer passed to it
 * selects the compiled one. Each form has its own import, which must read the fields in the
 * writer's order. The imports fill the card as they go, so a card whose import failed is only
 * partly filled and should be discarded. The remaining methods walk over the sounds or scripts of
 * the card and its parts.
 */
#include "model/project/qvcard.h"

#include "framework/files/binarystream.h"
#include "model/project/conversionmethods.h"
#include "model/project/gamemethods.h"
#include "model/project/picturefilewriter.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/scriptconversion.h"
#include "model/text/styledtext.h"

namespace {

bool sameName(const QByteArray& a, const QByteArray& b)
{
    // Decoded before comparing so that letters beyond ASCII also match in either case.
    return QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

QVButtonPtr freshButton(int number)
{
    auto button = std::make_shared<QVButton>();
    // The number is not part of the button's record and the button imports leave it alone, so it
    // is set here.
    button->ButtonNum = number;
    return button;
}

} // namespace

QVCard::QVCard()
{
    // The imports put their buttons into these slots by index, so all eight must exist beforehand.
    for (int i = 1; i <= ButtonCount; ++i)
        Buttons.append(freshButton(i));
}

QByteArray QVCard::PictureBytes() const
{
    return pictureBytes_.bytes(Picture);
}

QByteArray QVCard::ExportAsString() const
{
    BinaryStream stream;
    // The result can be ignored: only a failed picture file makes writeRecord return false, and
    // the project form writes none.
    writeRecord(stream, nullptr);
    return stream.data();
}

std::optional<QByteArray> QVCard::ExportCompiled(PictureFileWriter& pictures) const
{
    BinaryStream stream;
    if (!writeRecord(stream, &pictures))
        return std::nullopt;
    return stream.data();
}

bool QVCard::writeRecord(BinaryStream& stream, PictureFileWriter* pictures) const
{
    const bool compiled = pictures != nullptr;
    // The upper four bits hold the button count and the lower four the flags. Six buttons with a
    // framed picture and a sound to play give 0x60 + 0x08 + 0x02 = 0x6A.
    stream.WriteUInt8(uint8_t(((NumButtons & 0x0F) << 4) | (FramePict ? 0x08 : 0) | (FrameTxt ? 0x04 : 0)
                              | (DoPlaySound ? 0x02 : 0) | (WidePicture ? 0x01 : 0)));
    // The imports read this length as an unsigned 16-bit number, so the RTF data must not exceed
    // 65535 bytes.
    stream.Write(ConversionMethods::ShortToString(int32_t(RTFText.size())));
    stream.Write(RTFText);

    // Stores the number of the last event, 16, and not the count. The readers add 1 to get 17.
    stream.WriteUInt8(EventCount - 1);
    if (compiled) {
        for (uint32_t script : CompiledScripts)
            stream.WriteUInt32(script);
    } else {
        for (const QByteArray& script : Scripts) {
            ConversionMethods::WriteMedium(stream, int32_t(script.size()));
            stream.Write(script);
        }
    }

    if (compiled) {
        QByteArray file;
        if (Picture) {
            const std::optional<QString> name = pictures->WritePictureFile(*Picture, pictures->settings().UseJPEG);
            // The stream holds half a record by now; ExportCompiled drops it and returns nothing.
            if (!name)
                return false;
            file = name->toUtf8();
        }
        // A card without a picture stores an empty name.
        stream.WritePString(file);
    } else {
        const QByteArray picture = PictureBytes();
        ConversionMethods::WriteMedium(stream, int32_t(picture.size()));
        stream.Write(picture);
    }

    stream.WriteUInt8(uint8_t(BGColor.red()));
    stream.WriteUInt8(uint8_t(BGColor.green()));
    stream.WriteUInt8(uint8_t(BGColor.blue()));

    // Both limits are needed, because NumButtons is a plain field and the list ends at eight.
    for (int i = 1; i <= NumButtons && i <= ButtonCount; ++i) {
        const QByteArray record = Buttons[i]->ExportAsString(compiled);
        // The length in front lets the reader cut out exactly one record and hand it to the
        // button, whose own import knows nothing of the card's stream.
        ConversionMethods::WriteMedium(stream, int32_t(record.size()));
        stream.Write(record);
    }

    // The count has a single byte, hence the limit of 255 click areas.
    stream.WriteUInt8(uint8_t(ClickAreaCount()));
    for (const QVClickAreaPtr& area : ClickAreas) {
        const QByteArray record = area->ExportAsString(compiled);
        ConversionMethods::WriteMedium(stream, int32_t(record.size()));
        stream.Write(record);
    }

    // The first flag becomes bit 0x80 and the second 0x40, the masks used by both imports.
    stream.WriteUInt8(ConversionMethods::BooleansToByte(
        {SoundWaitFinished, SoundLooping, false, false, false, false, false, false}));
    stream.WritePString(PlaySound);
    return true;
}

Result<void> QVCard::ImportFromString(const QByteArray& bytes, int fileVersion, PictureBudget* pictures)
{
    auto fail = [](const QString& reason) { return Result<void>::failure(reason); };
    const QString tooShort = QStringLiteral("its record is shorter than its fields");

    BinaryStream stream(bytes);
    const uint8_t flagsA = stream.ReadUInt8();
    NumButtons = flagsA >> 4;
    FramePict = flagsA & 0x08;
    FrameTxt = flagsA & 0x04;
    DoPlaySound = flagsA & 0x02;
    WidePicture = flagsA & 0x01;
    // Four bits can hold up to 15, but there are only eight slots to fill.
    if (NumButtons > ButtonCount)
        return fail(QStringLiteral("its button count is %1").arg(NumButtons));

    RTFText.clear();
    Scripts.fill(QByteArray());
    if (fileVersion >= 4) {
        RTFText = stream.Read(stream.ReadUInt16());
    } else {
        // Before version 4 the text is stored plain, followed by a separate block of style data.
        // The text is turned into RTF here; an empty one leaves RTFText empty, which marks a card
        // without text.
        const QByteArray plain = stream.Read(stream.ReadUInt16());
        stream.Read(stream.ReadUInt16());  // old style data, dropped
        if (!plain.isEmpty()) {
            const QString text = GameMethods::DealWithString(plain, fileVersion);
            RTFText = RtfWriter::write(StyledText::fromPlainText(text));
        }
    }

    // Scripts of events beyond the last one are read past and dropped.
    const int scriptCount = stream.ReadUInt8() + 1;
    // The count byte allows up to 256 scripts. The loop stops at the first failed read, and the
    // check after the picture reports it. Events without a stored script keep the empty text set
    // above.
    for (int i = 0; i < scriptCount && !stream.failed(); ++i) {
        QByteArray script = stream.Read(GameMethods::ReadMedium(stream));
        if (i < EventCount)
            Scripts[size_t(i)] = std::move(script);
    }

    const QByteArray picture = stream.Read(GameMethods::ReadMedium(stream));
    // Checked before decoding, so that a record cut short is reported as such and not as an
    // unreadable picture.
    if (stream.failed())
        return fail(tooShort);
    const Result<PicturePtr> readPicture = ConversionMethods::StringToPicture(picture, pictures);
    if (!readPicture)
        return fail(QStringLiteral("its picture cannot be read (%1)").arg(readPicture.problem().message));
    Picture = *readPicture;
    // Ties the original bytes to the picture just read, so PictureBytes can give them back as long
    // as the picture is unchanged.
    pictureBytes_.remember(Picture, picture);

    const int red = stream.ReadUInt8();
    const int green = stream.ReadUInt8();
    const int blue = stream.ReadUInt8();
    BGColor = QColor(red, green, blue);

    for (int i = 1; i <= ButtonCount; ++i) {
        auto button = freshButton(i);
        if (i <= NumButtons) {
            const QByteArray record = stream.Read(GameMethods::ReadMedium(stream));
            if (stream.failed())
                return fail(tooShort);
            if (!button->ImportFromString(record, fileVersion))
                return fail(QStringLiteral("the record of button %1 is shorter than its fields").arg(i));
        } else {
            // Buttons above NumButtons have no record. Without these two lines they would keep the
            // false defaults and be disabled and hidden once NumButtons is raised.
            button->Enabled = true;
            button->Visible = true;
        }
        Buttons[i] = std::move(button);
    }

    const int areaCount = stream.ReadUInt8();
    ClickAreas.clear();
    for (int i = 1; i <= areaCount; ++i) {
        const QByteArray record = stream.Read(GameMethods::ReadMedium(stream));
        if (stream.failed())
            return fail(tooShort);
        auto area = std::make_shared<QVClickArea>();
        // The number is the area's position in the record, counted from 1.
        area->clicknum = i;
        if (!area->ImportFromString(record))
            return fail(QStringLiteral("the record of click area %1 is shorter than its fields").arg(i));
        ClickAreas.append(std::move(area));
    }

    const uint8_t flagsB = stream.ReadUInt8();
    SoundWaitFinished = flagsB & 0x80;
    SoundLooping = flagsB & 0x40;
    PlaySound = stream.ReadPString();
    if (stream.failed())
        return fail(tooShort);
    return {};
}

// Follows the same path as ImportFromString, but the record must match the current layout exactly.
// The card ends up without a picture and without script text.
Result<QByteArray> QVCard::ImportCompiled(const QByteArray& bytes)
{
    auto fail = [](const QString& reason) { return Result<QByteArray>::failure(reason); };
    const QString tooShort = QStringLiteral("its record is shorter than its fields");

    BinaryStream stream(bytes);
    const uint8_t flagsA = stream.ReadUInt8();
    NumButtons = flagsA >> 4;
    FramePict = flagsA & 0x08;
    FrameTxt = flagsA & 0x04;
    DoPlaySound = flagsA & 0x02;
    WidePicture = flagsA & 0x01;
    if (NumButtons > ButtonCount)
        return fail(QStringLiteral("its button count is %1").arg(NumButtons));
    RTFText = stream.Read(stream.ReadUInt16());
    Scripts.fill(QByteArray());
    const int lastEvent = stream.ReadUInt8();
    // Has to precede the event check, or a record cut short could be reported as having the wrong
    // number of scripts.
    if (stream.failed())
        return fail(tooShort);
    // The compiled script array has a fixed size, so no other count is accepted. A stored 15 is
    // reported as 16 scripts instead of 17.
    if (lastEvent != EventCount - 1)
        return fail(QStringLiteral("it holds %1 event scripts instead of %2").arg(lastEvent + 1).arg(EventCount));
    for (uint32_t& script : CompiledScripts)
        script = stream.ReadUInt32();
    const QByteArray file = stream.ReadPString();
    const int red = stream.ReadUInt8();
    const int green = stream.ReadUInt8();
    const int blue = stream.ReadUInt8();
    if (stream.failed())
        return fail(tooShort);
    Picture.reset();
    BGColor = QColor(red, green, blue);

    for (int i = 1; i <= ButtonCount; ++i) {
        auto button = freshButton(i);
        if (i <= NumButtons) {
            const QByteArray record = stream.Read(GameMethods::ReadMedium(stream));
            if (stream.failed())
                return fail(tooShort);
            if (!button->ImportCompiled(record))
                return fail(QStringLiteral("the record of button %1 does not match its fields").arg(i));
        } else {
            button->Enabled = true;
            button->Visible = true;
        }
        Buttons[i] = std::move(button);
    }

    const int areaCount = stream.ReadUInt8();
    ClickAreas.clear();
    for (int i = 1; i <= areaCount; ++i) {
        const QByteArray record = stream.Read(GameMethods::ReadMedium(stream));
        if (stream.failed())
            return fail(tooShort);
        auto area = std::make_shared<QVClickArea>();
        area->clicknum = i;
        if (!area->ImportCompiled(record))
            return fail(QStringLiteral("the record of click area %1 does not match its fields").arg(i));
        ClickAreas.append(std::move(area));
    }

    const uint8_t flagsB = stream.ReadUInt8();
    SoundWaitFinished = flagsB & 0x80;
    SoundLooping = flagsB & 0x40;
    PlaySound = stream.ReadPString();
    if (stream.failed())
        return fail(tooShort);
    // Leftover bytes are an error here, whereas ImportFromString lets them pass.
    if (stream.remaining() != 0)
        return fail(QStringLiteral("%1 bytes follow its fields").arg(stream.remaining()));
    return file;
}

void QVCard::ClearSoundReference(const QByteArray& name)
{
    if (sameName(PlaySound, name))
        PlaySound.clear();
    // Covers all eight buttons, so those above NumButtons keep no old name either.
    for (const QVButtonPtr& button : Buttons) {
        if (sameName(button->PlaySound, name))
            button->PlaySound.clear();
    }
    for (const QVClickAreaPtr& area : ClickAreas) {
        if (sameName(area->playSound, name))
            area->playSound.clear();
    }
}

void QVCard::RenameSoundReference(const QByteArray& name, const QByteArray& newName)
{
    if (sameName(PlaySound, name))
        PlaySound = newName;
    for (const QVButtonPtr& button : Buttons) {
        if (sameName(button->PlaySound, name))
            button->PlaySound = newName;
    }
    for (const QVClickAreaPtr& area : ClickAreas) {
        if (sameName(area->playSound, name))
            area->playSound = newName;
    }
}

bool QVCard::FixMyScripts()
{
    // The one flag runs through every call, so the result covers all scripts. This relies on
    // FixOldCommands leaving a flag that is already true alone.
    bool converted = false;
    for (QByteArray& script : Scripts) {
        script = ScriptConversion::FixOldCommands(script, converted);
    }
    for (int i = 1; i <= NumButtons && i <= ButtonCount; ++i) {
        Buttons[i]->Script = ScriptConversion::FixOldCommands(Buttons[i]->Script, converted);
    }
    for (const QVClickAreaPtr& area : ClickAreas) {
        area->Script = ScriptConversion::FixOldCommands(area->Script, converted);
    }
    return converted;
}
