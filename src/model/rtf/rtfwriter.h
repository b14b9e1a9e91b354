#pragma once

#include "model/text/styledtext.h"

#include <QByteArray>

// Writes a StyledText as RTF (7-bit, Windows-1252 header, characters beyond
// ASCII as \uN with a '?' fallback). Equal texts give equal bytes; a new,
// empty text gives no bytes at all, as a card without text stores.
class RtfWriter
{
public:
    static QByteArray write(const StyledText& text);
    // The bytes the characters take inside a run: what typing them into a
    // run of their own style adds to the written form.
    static qsizetype escapedSize(const QString& text);
};
