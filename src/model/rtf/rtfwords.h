#pragma once

#include <QByteArrayView>
#include <cstdint>

// The control words the RTF parser acts on, found by name with one look-up,
// so that a word it does not know costs no more than one it does.
class RtfWords
{
public:
    enum class Word : uint8_t {
        Unknown,
        // Destinations.
        FontTable,
        ColorTable,
        ListTable,
        ListOverrideTable,
        Skipped,  // never card text: pictures, headers, the style sheet
        ListText,
        // Unicode characters.
        U,
        Uc,
        // The font table.
        F,
        FontCharset,
        CodePage,
        // The colour table.
        Red,
        Green,
        Blue,
        // The list and list override tables.
        List,
        ListId,
        ListLevel,
        ListName,
        LevelFormat,
        LevelStartAt,
        LevelText,
        LevelNumbers,
        ListOverride,
        ListOverrideStartAt,
        OverrideLevel,
        // Characters.
        Tab,
        Special,
        // Character format.
        Plain,
        FontSize,
        Bold,
        Italic,
        Underline,
        UnderlineNone,
        Outline,
        Shadow,
        Expand,
        CondenseExtend,
        ColorNumber,
        // Whose associated character properties the words after them give.
        ComplexText,  // \rtlch
        LatinText,  // \ltrch, \loch, \hich
        EastAsianText,  // \dbch
        // Paragraphs, lists and tables.
        ListNumber,  // \ls
        ListLevelNumber,  // \ilvl
        Paragraph,
        Cell,
        Row,
        InTable,
        ParagraphDefault,
        AlignLeft,
        AlignCenter,
        AlignRight,
        AlignJustified,
        // The document.
        Ansi,
        Mac,
        AnsiCodePage,
        DefaultFont,
    };

    struct Entry
    {
        Word word = Word::Unknown;
        char16_t character = 0;  // what a Special word stands for
        // An associated character property (\ab for \b): the character
        // format word, given for the text the last of \rtlch, \ltrch, \loch,
        // \hich and \dbch names.
        bool associated = false;
    };

    static Entry find(QByteArrayView name);
};
