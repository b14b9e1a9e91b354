#pragma once

#include "model/styledtext.h"

#include <QByteArray>

// Writes a StyledText as RTF (7-bit, Windows-1252 header, characters beyond
// ASCII as \uN with a '?' fallback). Equal texts give equal bytes.
class RtfWriter
{
public:
    static QByteArray write(const StyledText& text);
};
