#pragma once

#include "model/rtf/rtfcodepage.h"
#include "model/rtf/rtfcost.h"
#include "model/rtf/rtflisttable.h"
#include "model/rtf/rtfscripts.h"
#include "model/rtf/rtftokenizer.h"
#include "model/rtf/rtfwords.h"
#include "model/text/styledtext.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Turns RTF tokens into a StyledText: the group state machine behind
// RtfReader. The associated character properties (\ab, \afs, \af...) given
// after \rtlch or \dbch style the complex-script or East Asian letters over
// the text's own format; after \ltrch, \loch, \hich or none of them they are
// the text's own. Unknown control words are ignored, unbalanced groups
// tolerated and the group stack has a fixed bound, so any input ends in a
// result.
// Past RtfCost's budget the result is the text alone, in the unsaid style.
// The colour and font tables keep at most MaxColors and MaxFonts entries
// (no word processor writes nearly as many): text in a colour or font past
// them takes the unsaid one.
class RtfParser
{
public:
    static constexpr qsizetype MaxColors = 16'384;
    static constexpr qsizetype MaxFonts = 16'384;
    // Longer names name no font.
    static constexpr qsizetype MaxFontName = 255;

    // Text without a font of the font table or with the automatic colour
    // takes the unsaid style's font or colour. Text bytes past ASCII are
    // UTF-8 when utf8 says so, asked at the first of them (most RTF has
    // none); else they are in the document's or their font's code page.
    // Reading stops once the text passes maxLength characters (each
    // paragraph break counted as one); none when negative.
    RtfParser(RtfTokenizer tokenizer, std::function<bool()> utf8, const StyledTextStyle& unsaid,
              qsizetype maxLength = -1);

    // The fonts, faces and scripts of another program's text are counted
    // too: card text stored within a card's limit is never made plain.
    void countFaces() { m_countFaces = true; }

    // Reading stops once reading passes RtfCost's budget, as tooMuchWork()
    // tells; the work is counted on from what was spent before.
    void boundReading(const RtfCost& spent)
    {
        m_boundReading = true;
        m_cost = spent;
    }

    StyledText parse();
    // After parse: the document's outer group was closed.
    bool complete() const { return m_done; }
    // After parse: reading stopped at maxLength.
    bool tooLong() const { return m_tooLong; }
    // After parse: reading stopped past the budget boundReading() set.
    bool tooMuchWork() const { return m_tooMuchWork; }
    // After parse: the device the tokens came from failed.
    bool failed() const { return m_tokenizer.failed(); }
    // The work counted.
    const RtfCost& cost() const { return m_cost; }

private:
    enum class Destination {
        Text,
        ListText,  // a list item's own marker, put before its text
        FontTable,
        ColorTable,
        ListTable,
        ListOverrideTable,
        OverrideLevel,  // an override's \lfolevel
        LevelText,
        LevelNumbers,
        Skip,
    };

    struct CharacterFormat
    {
        int font = -1;  // -1: the document's default font
        int halfPoints = 24;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool outline = false;
        bool shadow = false;
        bool condense = false;
        bool extend = false;
        int color = 0;
    };

    // The parts of a character format.
    enum Field : uint16_t {
        FontField = 1 << 0,
        SizeField = 1 << 1,
        BoldField = 1 << 2,
        ItalicField = 1 << 3,
        UnderlineField = 1 << 4,
        OutlineField = 1 << 5,
        ShadowField = 1 << 6,
        SpacingField = 1 << 7,  // condense and extend
        ColorField = 1 << 8,
    };

    // The associated character properties of one kind of script: each one
    // given stands for the text's own in the letters of that kind.
    struct AssociatedFormat
    {
        CharacterFormat format;
        uint16_t given = 0;  // Field bits
    };

    struct GroupState
    {
        Destination destination = Destination::Text;
        CharacterFormat format;
        AssociatedFormat complex;
        AssociatedFormat eastAsian;
        // Whose associated properties the \a words give, and the kind of
        // the characters of no script of their own when nothing else tells.
        RtfScripts::Kind scripts = RtfScripts::Kind::Latin;
        StyledText::Alignment alignment = StyledText::Alignment::Left;
        bool inTable = false;
        int list = -1;  // \ls: the item's list override; -1 in no list
        int listLevel = 0;
        int unicodeSkip = 1;

        void resetCharacterFormat();
    };

    struct Font
    {
        QString name;
        RtfCodePage::Page page;
    };

    void handle(const RtfTokenizer::Token& token);
    bool consumeSkip(const RtfTokenizer::Token& token);
    void startGroup();
    void endGroup();
    void controlWord(QByteArrayView name, bool hasParameter, int32_t parameter);
    bool textWord(RtfWords::Entry word);
    bool characterWord(RtfWords::Entry word, bool hasParameter, int32_t parameter);
    bool paragraphWord(RtfWords::Word word, bool hasParameter, int32_t parameter);
    void documentWord(RtfWords::Word word, bool hasParameter, int32_t parameter);
    void fontTableWord(RtfWords::Word word, bool hasParameter, int32_t parameter);
    void colorTableWord(RtfWords::Word word, int32_t parameter);
    void listTableWord(RtfWords::Word word, bool hasParameter, int32_t parameter);
    bool understoodStarred(QByteArrayView name) const;
    void endDestination(Destination ending);
    void controlSymbol(char symbol);
    void text(QByteArrayView bytes);
    void decode(QByteArrayView bytes);
    void byte(uint8_t value);
    void unicode(int32_t value);
    void appendUnit(char16_t unit);
    void put(char16_t unit);
    void flushText();
    void putListMarker();
    void breakLine();
    void endCell();
    void endRow();
    void putBreaks();
    void append(const QString& text, const StyledTextStyle& style);
    void appendParagraph();
    void align(StyledText::Alignment alignment);
    void flattenPastBudget();
    void commitFont();
    void commitColor();
    StyledTextStyle currentStyle() const { return styleOf(m_stack.back().format); }
    StyledTextStyle styleOf(const CharacterFormat& format) const;
    CharacterFormat formatOf(RtfScripts::Kind kind) const;
    RtfCodePage::Page currentPage() const;

    GroupState& state() { return m_stack.back(); }

    RtfTokenizer m_tokenizer;
    StyledTextStyle m_unsaid;
    std::function<bool()> m_isUtf8;
    std::optional<bool> m_utf8;
    qsizetype m_maxLength;
    qsizetype m_length = 0;  // the text's characters and paragraph breaks so far
    bool m_tooLong = false;
    bool m_boundReading = false;
    bool m_countFaces = false;
    bool m_tooMuchWork = false;
    bool m_done = false;
    std::vector<GroupState> m_stack;
    qint64 m_overflowDepth = 0;
    bool m_starPending = false;
    int m_skipRemaining = 0;
    char16_t m_highSurrogate = 0;

    RtfCodePage::Page m_documentPage = RtfCodePage::Windows1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    bool m_fontNameTooLong = false;
    RtfCodePage::Page m_fontPage = RtfCodePage::Windows1252;
    QList<QColor> m_colors;  // invalid: the automatic colour
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    // Breaks inside a table wait for the text after them, so that the end of
    // a cell's last paragraph and of the table's last row add nothing.
    bool m_paragraphPending = false;
    qsizetype m_cellsPending = 0;

    RtfListTable m_lists;
    QString m_listWord;  // what \leveltext or \levelnumbers holds, as far as it is read
    // The last list item's own marker, waiting for the item's list and
    // level, which may follow it, to number it when it holds no number.
    bool m_markerPending = false;
    QString m_marker;
    StyledTextStyle m_markerStyle;

    QString m_pending;
    StyledText m_result;
    RtfCost m_cost;
    bool m_flat = false;  // past the budget
    bool m_runOpen = false;  // the current paragraph has a run
    StyledTextStyle m_runStyle;
};
