/*
 * Writes a push button to its binary record and reads it back, in a project form with script text
 * or a compiled form with a script number. Both imports read the fields in the order of the export
 * into locals and assign them only once the whole record has been read. A failed import therefore
 * leaves the button as it was.
 */
#include "model/project/qvbutton.h"

#include "framework/files/binarystream.h"
#include "model/project/conversionmethods.h"
#include "model/project/gamemethods.h"
#include "model/text/macroman.h"

#include <QStringDecoder>

namespace {

// Captions of files from version 2 on are UTF-8 when they are valid UTF-8;
// anything else is taken as MacRoman, the encoding of older files.
QString decodeCaption(const QByteArray& bytes, int fileVersion)
{
    if (fileVersion >= 2) {
        // Stateless makes a sequence cut off at the end count as an error instead of being held
        // back for a next call. A lone byte 0x8E, for example, is not valid UTF-8 and is read as
        // the MacRoman "é".
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return MacRoman::toUnicode(bytes);
}

} // namespace

QByteArray QVButton::ExportAsString(bool compiled) const
{
    BinaryStream stream;
    // The position in this list is the bit number the imports ask NthBit for: Enabled is 1,
    // Visible is 6. Reordering it breaks existing records.
    stream.WriteUInt8(ConversionMethods::BooleansToByte(
        {Enabled, Bold, Italic, Underline, DoTheMenu, Visible, false, false}));
    stream.WritePString(Caption.toUtf8());
    if (compiled) {
        // ImportCompiled takes this byte as the top 8 bits of the script number, and the medium
        // after it as the lower 24.
        stream.WriteUInt8(0);
        ConversionMethods::WriteMedium(stream, int32_t(CompiledScript));
    } else {
        ConversionMethods::WriteMedium(stream, int32_t(Script.size()));
        stream.Write(Script);
    }
    stream.Write(ConversionMethods::ShortToString(GoToCard));
    stream.WriteUInt8(uint8_t(Domenu));
    // The third flag is written as set, but neither import reads it.
    stream.WriteUInt8(ConversionMethods::BooleansToByte(
        {SoundWaitFinished, soundlooping, true, false, false, false, false, false}));
    stream.WritePString(PlaySound);
    return stream.data();
}

bool QVButton::ImportFromString(const QByteArray& bytes, int fileVersion)
{
    BinaryStream stream(bytes);
    const uint8_t flagsA = stream.ReadUInt8();
    const QByteArray caption = stream.ReadPString();
    // Records before version 4 hold one more byte here. It has to be read past, or the script
    // length would start a byte too early.
    if (fileVersion < 4)
        stream.ReadUInt8();
    const int32_t scriptLength = GameMethods::ReadMedium(stream);
    const QByteArray script = stream.Read(scriptLength);
    const int32_t goToCard = stream.ReadUInt16();
    const int32_t domenu = stream.ReadUInt8();
    const uint8_t flagsB = stream.ReadUInt8();
    const QByteArray playSound = stream.ReadPString();
    if (stream.failed())
        return false;

    Enabled = ConversionMethods::NthBit(flagsA, 1);
    Bold = ConversionMethods::NthBit(flagsA, 2);
    Italic = ConversionMethods::NthBit(flagsA, 3);
    Underline = ConversionMethods::NthBit(flagsA, 4);
    DoTheMenu = ConversionMethods::NthBit(flagsA, 5);
    Visible = ConversionMethods::NthBit(flagsA, 6);
    Caption = decodeCaption(caption, fileVersion);
    Script = script;
    GoToCard = goToCard;
    Domenu = domenu;
    SoundWaitFinished = ConversionMethods::NthBit(flagsB, 1);
    soundlooping = ConversionMethods::NthBit(flagsB, 2);
    PlaySound = playSound;
    return true;
}

bool QVButton::ImportCompiled(const QByteArray& bytes)
{
    BinaryStream stream(bytes);
    const uint8_t flagsA = stream.ReadUInt8();
    const QByteArray caption = stream.ReadPString();
    const uint32_t scriptHigh = stream.ReadUInt8();
    // Joins the four bytes into one number: a high byte of 1 and a medium of 2 give 16777218.
    const uint32_t script = scriptHigh << 24 | uint32_t(GameMethods::ReadMedium(stream));
    const int32_t goToCard = stream.ReadUInt16();
    const int32_t domenu = stream.ReadUInt8();
    const uint8_t flagsB = stream.ReadUInt8();
    const QByteArray playSound = stream.ReadPString();
    // Unlike the project form, the compiled form must end exactly after its last field.
    if (stream.failed() || stream.remaining() != 0)
        return false;
    Enabled = ConversionMethods::NthBit(flagsA, 1);
    Bold = ConversionMethods::NthBit(flagsA, 2);
    Italic = ConversionMethods::NthBit(flagsA, 3);
    Underline = ConversionMethods::NthBit(flagsA, 4);
    DoTheMenu = ConversionMethods::NthBit(flagsA, 5);
    Visible = ConversionMethods::NthBit(flagsA, 6);
    // Compiled captions are read as UTF-8 only, without the MacRoman fallback of project files.
    Caption = QString::fromUtf8(caption);
    Script.clear();
    CompiledScript = script;
    GoToCard = goToCard;
    Domenu = domenu;
    SoundWaitFinished = ConversionMethods::NthBit(flagsB, 1);
    soundlooping = ConversionMethods::NthBit(flagsB, 2);
    PlaySound = playSound;
    return true;
}
