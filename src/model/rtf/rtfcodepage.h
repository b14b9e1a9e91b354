#pragma once

#include <QChar>
#include <cstdint>

// The single-byte code pages that \'hh escapes of card RTF are written in.
class RtfCodePage
{
public:
    enum Page { Windows1252, MacRoman };

    // Page for an \ansicpgN or \cpgN number; unknown numbers give the fallback.
    static Page fromNumber(int number, Page fallback);
    // Page for a font's \fcharsetN; only the Mac charset names one of its own.
    static Page fromCharset(int charset, Page documentPage);

    static QChar toUnicode(uint8_t byte, Page page);
};
