/*
 * Lays a project out as the byte sequence that ProjectReader expects, so the order and width of
 * each field must match there. WritePieces collects a list of byte arrays whose concatenation is
 * the file, and WriteRaw copies that list into a stream. Limits are not tested here, and counts
 * are cut to their field width; ProjectValidator::CanSave has to come first.
 */
#include "model/files/projectwriter.h"

#include "framework/files/binarystream.h"
#include "model/project/project.h"

namespace {

void writeLong(BinaryStream& stream, const QByteArray& bytes)
{
    stream.WriteUInt32(quint32(bytes.size()));
    stream.Write(bytes);
}

// The file's pieces: what is written to the stream, and bytes taken as they
// are between.
class Pieces {
public:
    BinaryStream stream;

    void take(const QByteArray& bytes)
    {
        // Closes what was written so far, so the bytes land behind it in file order.
        end();
        pieces_.append(bytes);
    }
    QByteArrayList all()
    {
        end();
        // Moves the list out, so it is good for one call, at the end.
        return std::move(pieces_);
    }

private:
    void end()
    {
        if (stream.Length() > 0)
            pieces_.append(stream.data());
        stream = BinaryStream();
    }

    QByteArrayList pieces_;
};

} // namespace

void ProjectWriter::WriteRaw(BinaryStream& stream, const Project& project, const std::function<void()>& step)
{
    stream.LittleEndian = false;
    for (const QByteArray& piece : WritePieces(project, step))
        stream.Write(piece);
}

QByteArrayList ProjectWriter::WritePieces(const Project& project, const std::function<void()>& step)
{
    const auto yield = [&step] {
        if (step)
            step();
    };
    Pieces pieces;
    // The reference stays valid across take, which assigns a fresh stream to the same member.
    BinaryStream& stream = pieces.stream;

    const QByteArray settings = project.Settings.ExportGlobals();
    stream.WriteUInt16(quint16(settings.size()));
    stream.Write(settings);

    // Stored less one: 10 scripts give 9. The list must not be empty, which CanSave ensures.
    stream.WriteUInt8(quint8(project.GlobalScripts.size() - 1));
    for (const QByteArray& script : project.GlobalScripts) {
        writeLong(stream, script);
        yield();
    }

    stream.WriteUInt16(quint16(project.Sprites.count()));
    for (const QVSpritePtr& sprite : project.Sprites) {
        stream.WritePString(sprite->Name);
        stream.WriteBoolean(sprite->scrambled);
        writeLong(stream, sprite->RawData());
        writeLong(stream, sprite->RawMask());
        yield();
    }

    stream.WriteUInt16(quint16(project.Sounds.count()));
    for (const QVSoundPtr& sound : project.Sounds) {
        stream.WritePString(sound->name);
        // Gives the same bytes as writeLong, but the sound data becomes a piece of its own instead
        // of being copied into the stream.
        stream.WriteUInt32(quint32(sound->data.size()));
        pieces.take(sound->data);
        yield();
    }

    // No count goes ahead of the cards; the reader takes it from numcards in the settings.
    for (const QVCardPtr& card : project.Cards) {
        writeLong(stream, card->ExportAsString());
        yield();
    }

    stream.WriteUInt16(quint16(project.Methods.count()));
    for (const QVMethodPtr& method : project.Methods) {
        stream.WritePString(method->Name);
        stream.WritePString(method->Parameters);
        stream.WriteUInt8(method->ReturnType);
        writeLong(stream, method->Script);
        yield();
    }

    stream.WriteUInt8(quint8(project.GameMenuItems.size()));
    for (const QVGameMenuItemPtr& item : project.GameMenuItems) {
        stream.WritePString(item->Text.toUtf8());
        stream.WritePString(item->CommandKey.toUtf8());
        writeLong(stream, item->script);
        yield();
    }
    return pieces.all();
}
