#pragma once

#include "framework/files/binarystream.h"

#include <QByteArray>
#include <QList>

// Builds project files the way older versions wrote them.
class OldProjectFile
{
public:
    // version < 0 leaves the version byte (and what follows it) out.
    static QByteArray settings(int version, int numcards)
    {
        BinaryStream block;
        block.WriteUInt16(quint16(numcards));
        block.Write("QVqv");
        block.WriteUInt8(1);
        block.WriteUInt8(0);
        block.WriteUInt8(0);
        block.WritePString("1.0");
        block.Write("010");
        block.WritePString("About");
        if (version < 0)
            return block.data();
        block.WriteUInt8(1);
        block.WriteUInt16(1);
        block.WriteUInt8(quint8(version));
        if (version >= 3) {
            block.Write("111");
            block.WritePString("Game");
        }
        return block.data();
    }

    // A card with a plain text, old style data and the given button captions.
    static QByteArray card(int version, const QByteArray& plainText, const QList<QByteArray>& captions)
    {
        BinaryStream record;
        record.WriteUInt8(quint8(captions.size() << 4));
        if (version >= 4) {
            record.WriteUInt16(0);
        } else {
            record.WriteUInt16(quint16(plainText.size()));
            record.Write(plainText);
            record.WriteUInt16(6);
            record.Write("styles");
        }
        record.WriteUInt8(16);
        for (int i = 0; i < 17; ++i)
            medium(record, i == 0 ? QByteArray("BEEP") : QByteArray());
        medium(record, QByteArray());
        record.Write(QByteArray(3, '\xFF'));
        for (const QByteArray& caption : captions) {
            BinaryStream button;
            button.WriteUInt8(0x84);
            button.WritePString(caption);
            if (version < 4)
                button.WriteUInt8(0);
            medium(button, QByteArray());
            button.WriteUInt16(0);
            button.WriteUInt8(0);
            button.WriteUInt8(0x20);
            button.WritePString(QByteArray());
            medium(record, button.data());
        }
        record.WriteUInt8(0);
        record.WriteUInt8(0);
        record.WritePString(QByteArray());
        return record.data();
    }

    // The whole file: settings, global scripts 0 to lastGlobal, one sprite
    // (with its scrambled byte from version 4 on), no sounds, the cards.
    static QByteArray file(int version, const QList<QByteArray>& cards, const QByteArray& spritePicture,
                           int lastGlobal = 20)
    {
        BinaryStream stream;
        const QByteArray block = settings(version, int(cards.size()));
        stream.WriteUInt16(quint16(block.size()));
        stream.Write(block);
        stream.WriteUInt8(quint8(lastGlobal));
        for (int i = 0; i <= lastGlobal; ++i)
            longBytes(stream, QByteArray("G") + QByteArray::number(i));
        stream.WriteUInt16(1);
        stream.WritePString("sprite");
        if (version >= 4)
            stream.WriteUInt8(1);
        longBytes(stream, spritePicture);
        longBytes(stream, QByteArray());
        stream.WriteUInt16(0);
        for (const QByteArray& card : cards)
            longBytes(stream, card);
        return stream.data();
    }

    static void medium(BinaryStream& stream, const QByteArray& bytes)
    {
        stream.WriteUInt8(quint8(bytes.size() >> 16));
        stream.WriteUInt16(quint16(bytes.size()));
        stream.Write(bytes);
    }
    static void longBytes(BinaryStream& stream, const QByteArray& bytes)
    {
        stream.WriteUInt32(quint32(bytes.size()));
        stream.Write(bytes);
    }
};
