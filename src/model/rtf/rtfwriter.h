#pragma once

#include "model/text/styledtext.h"

#include <QByteArray>
#include <limits>

// Writes a StyledText as RTF (7-bit, Windows-1252 header, characters beyond
// ASCII as \uN with a '?' fallback). Equal texts give equal bytes; a new,
// empty text gives no bytes at all, as a card without text stores.
class RtfWriter
{
public:
    static QByteArray write(const StyledText& text);
    // The size of what write gives, counted without writing it; once the
    // count passes cap it stops, giving a size past cap.
    static qsizetype size(const StyledText& text, qsizetype cap = std::numeric_limits<qsizetype>::max());
    // The bytes the characters take inside a run: what typing them into a
    // run of their own style adds to the written form.
    static qsizetype escapedSize(const QString& text);
    // The least that what write gives for any text holding these texts
    // takes, wherever they stand in it: their characters, each paragraph
    // break between them and an entry of the font and colour tables for each
    // of their fonts and colours. Once the count passes cap it stops, giving
    // a size past cap.
    static qsizetype leastSize(const QList<StyledText>& texts,
                               qsizetype cap = std::numeric_limits<qsizetype>::max());
};
