/*
 * Turns RTF tokens into a StyledText in one pass. Braces push and pop copies of the group state,
 * control words change the top copy or the font, colour and list tables, and decoded characters go
 * through appendUnit and put to the place the current destination names. Card text gathers in
 * m_pending until flushText appends it in the style of the current state, so it has to be flushed
 * before that state changes. List markers, cell ends and paragraph ends in tables wait in members
 * of their own until what follows settles them. What is appended is charged to m_cost, which can
 * turn the whole result plain.
 */
#include "model/rtf/rtfparser.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t MaxGroupDepth = 256;
// In half points, so 1000 points.
constexpr int MaxHalfPoints = 2000;

using Alignment = StyledText::Alignment;

// What a level text or level numbers word holds past this is never read.
constexpr qsizetype MaxListWord = 256;

// Control characters other than the tab never reach the text.
bool isDropped(char16_t unit)
{
    return (unit < 0x20 || unit == 0x7F) && unit != u'\t';
}

}  // namespace

// Clearing the associated formats clears their given fields too, so flushText need not split the
// text by script until one is set again.
void RtfParser::GroupState::resetCharacterFormat()
{
    format = {};
    complex = eastAsian = {};
    scripts = RtfScripts::Kind::Latin;
}

// The utf8 question is asked at most once, by decode at the first text with a byte of 0x80 or
// above. A negative maxLength sets no limit.
RtfParser::RtfParser(RtfTokenizer tokenizer, std::function<bool()> utf8, const StyledTextStyle& unsaid,
                     qsizetype maxLength)
    : m_tokenizer(std::move(tokenizer)), m_unsaid(unsaid), m_isUtf8(std::move(utf8)), m_maxLength(maxLength)
{
}

// Returns an empty text when the length limit or, if it applies, the reading budget is passed.
// Input that ends before its last brace still gives what was read.
StyledText RtfParser::parse()
{
    qint64 charged = 0;
    while (!m_done) {
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End)
            break;
        const qint64 consumed = m_tokenizer.consumed();
        // The tokenizer reports a running total, so only the growth since the last token is
        // charged: after 40, a total of 52 adds 12 bytes.
        m_cost.addBytes(consumed - std::exchange(charged, consumed));
        if (token.kind == RtfTokenizer::Kind::GroupStart || token.kind == RtfTokenizer::Kind::GroupEnd)
            m_cost.addGroup();
        else
            m_cost.addToken();
        // Checked before the token is handled, so the work it asks for is not begun. Passing the
        // layout budget only makes the text plain; passing this one gives no text at all.
        if (m_boundReading && !m_cost.readingWithinBudget()) {
            m_tooMuchWork = true;
            return StyledText();
        }
        if (!consumeSkip(token))
            handle(token);
        // put counts characters before they are flushed, so reading stops right after the token
        // that passes the limit.
        if (m_maxLength >= 0 && m_length > m_maxLength)
            break;
    }
    // The stack is empty if the document's group closed, as endGroup then did this already.
    // Otherwise the last text met no brace to flush it, and a list item without text may still
    // wait for its marker.
    if (!m_stack.empty()) {
        flushText();
        putListMarker();
    }
    m_tooLong = m_maxLength >= 0 && m_length > m_maxLength;
    return m_tooLong ? StyledText() : m_result;
}

// Drops what a \uN's fallback covers: bytes, escapes and control words, up to
// the next brace. Returns true when the whole token was dropped.
bool RtfParser::consumeSkip(const RtfTokenizer::Token& token)
{
    if (m_skipRemaining == 0)
        return false;
    switch (token.kind) {
    case RtfTokenizer::Kind::GroupStart:
    case RtfTokenizer::Kind::GroupEnd:
    case RtfTokenizer::Kind::End:
        // A brace ends the skip early and is still handled itself, so the groups stay balanced.
        m_skipRemaining = 0;
        return false;
    case RtfTokenizer::Kind::Text: {
        // The skip can end inside a token: with 1 left and the text "?abc", the question mark goes
        // and "abc" is passed on here. The caller is told the token is done, or it would be read
        // twice.
        const qsizetype dropped = qMin<qsizetype>(m_skipRemaining, token.text.size());
        m_skipRemaining -= int(dropped);
        if (dropped < token.text.size())
            text(token.text.sliced(dropped));
        return true;
    }
    default:
        // An escape or a control word counts as one, whatever it would stand for.
        --m_skipRemaining;
        return true;
    }
}

void RtfParser::handle(const RtfTokenizer::Token& token)
{
    if (token.kind == RtfTokenizer::Kind::GroupStart) {
        startGroup();
        return;
    }
    if (token.kind == RtfTokenizer::Kind::GroupEnd) {
        endGroup();
        return;
    }
    if (m_stack.empty())
        return;  // nothing outside the document's group

    // The star holds for the next token alone. It is taken before the switch because controlSymbol
    // may set it again for the token after.
    const bool starred = std::exchange(m_starPending, false);
    switch (token.kind) {
    case RtfTokenizer::Kind::ControlWord:
        if (starred && state().destination != Destination::Skip && !understoodStarred(token.name)) {
            // flushText looks at the destination to tell marker from card text, so it has to run
            // before the destination changes.
            flushText();
            state().destination = Destination::Skip;
            return;
        }
        controlWord(token.name, token.hasParameter, token.parameter);
        break;
    case RtfTokenizer::Kind::ControlSymbol:
        controlSymbol(token.symbol);
        break;
    case RtfTokenizer::Kind::HexByte:
        byte(token.byte);
        break;
    case RtfTokenizer::Kind::Text:
        text(token.text);
        break;
    default:
        break;
    }
}

void RtfParser::startGroup()
{
    m_starPending = false;
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    if (m_stack.size() >= MaxGroupDepth) {
        // Deeper groups get no state of their own and work on the deepest one kept. Counting them
        // lets endGroup match their closing braces, so the groups around them still end at the
        // right place.
        ++m_overflowDepth;
        return;
    }
    flushText();
    // The new group works on a copy, so whatever it changes ends with its closing brace.
    m_stack.push_back(m_stack.back());
}

void RtfParser::endGroup()
{
    m_starPending = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.empty())
        return;
    // Done while the group's own state is on top: in {\b a}b the "a" is appended bold, and the pop
    // then brings back the style for "b".
    flushText();
    // A last item without text gets its marker here, while there is still a state to take its
    // list, level and alignment from.
    if (m_stack.size() == 1)
        putListMarker();
    const Destination ending = state().destination;
    // A marker without text still needs a style, as putListMarker may give it a number from the
    // list table.
    if (ending == Destination::ListText && m_marker.isEmpty())
        m_markerStyle = currentStyle();
    m_stack.pop_back();
    // Each group closing inside the font table commits, which stores a name that no semicolon
    // ended; an empty name adds nothing. A colour is committed at a brace only when a component
    // was given, or the brace would append an empty entry.
    if (ending == Destination::FontTable)
        commitFont();
    else if (ending == Destination::ColorTable && m_colorGiven)
        commitColor();
    else if (m_stack.empty() || state().destination != ending)
        endDestination(ending);
    if (m_stack.empty())
        m_done = true;
}

// Starred destinations are skipped unless understood: the list tables, and
// every word inside them, where text is never card text.
bool RtfParser::understoodStarred(QByteArrayView name) const
{
    const Destination destination = m_stack.back().destination;
    return name == "listtable" || name == "listoverridetable" || destination == Destination::ListTable
           || destination == Destination::ListOverrideTable || destination == Destination::OverrideLevel;
}

// The outermost group of a destination closed.
void RtfParser::endDestination(Destination ending)
{
    // A marker is only noted as waiting, not appended: \ls and \ilvl may follow its group, and
    // they decide which number it gets.
    if (ending == Destination::LevelText)
        m_lists.setLevelText(m_listWord);
    else if (ending == Destination::LevelNumbers)
        m_lists.setLevelNumbers(m_listWord);
    else if (ending == Destination::ListText)
        m_markerPending = true;
}

void RtfParser::controlWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    const Destination destination = state().destination;
    if (destination == Destination::Skip)
        return;
    const RtfWords::Entry entry = RtfWords::find(name);
    // An associated property is a character format word alone.
    const Word word = entry.associated ? Word::Unknown : entry.word;
    if (word == Word::U && hasParameter) {
        unicode(parameter);
        return;
    }
    if (word == Word::Uc) {
        state().unicodeSkip = hasParameter ? qMax(0, parameter) : 1;
        return;
    }
    if (word == Word::FontTable || word == Word::ColorTable || word == Word::ListTable
        || word == Word::ListOverrideTable || word == Word::Skipped) {
        flushText();
        state().destination = word == Word::FontTable           ? Destination::FontTable
                              : word == Word::ColorTable        ? Destination::ColorTable
                              : word == Word::ListTable         ? Destination::ListTable
                              : word == Word::ListOverrideTable ? Destination::ListOverrideTable
                                                                : Destination::Skip;
        return;
    }
    if (destination == Destination::FontTable) {
        fontTableWord(word, hasParameter, parameter);
        return;
    }
    if (destination == Destination::ColorTable) {
        colorTableWord(word, parameter);
        return;
    }
    if (destination != Destination::Text && destination != Destination::ListText) {
        listTableWord(word, hasParameter, parameter);
        return;
    }
    // Tried before the flush, so that "a\tab b" stays one piece of pending text.
    if (textWord(entry))
        return;
    // The words below may change the style, alignment or list that flushText reads, so the text
    // before them goes out under the old state first.
    flushText();
    if (word == Word::ListText && destination == Destination::Text) {
        // An earlier marker still waiting goes out now; otherwise the new marker's text would be
        // added to it and its item would not be counted.
        putListMarker();
        state().destination = Destination::ListText;
        return;
    }
    // Each handler says whether the word was its own, so a word is tried as character format, then
    // as paragraph format, then as a document setting.
    if (!characterWord(entry, hasParameter, parameter) && !paragraphWord(word, hasParameter, parameter))
        documentWord(word, hasParameter, parameter);
}

// Words that stand for characters; the text keeps its style across them.
bool RtfParser::textWord(RtfWords::Entry word)
{
    if (word.word == RtfWords::Word::Tab) {
        appendUnit(u'\t');
        return true;
    }
    if (word.word == RtfWords::Word::Special) {
        appendUnit(word.character);
        return true;
    }
    return false;
}

bool RtfParser::characterWord(RtfWords::Entry word, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    using Kind = RtfScripts::Kind;
    GroupState& s = state();
    switch (word.word) {
    case Word::Plain:
        s.resetCharacterFormat();
        return true;
    case Word::ComplexText:
        s.scripts = Kind::Complex;
        return true;
    case Word::LatinText:
        s.scripts = Kind::Latin;
        return true;
    case Word::EastAsianText:
        s.scripts = Kind::EastAsian;
        return true;
    default:
        break;
    }
    // Only an associated word met while the complex or East Asian script is selected writes to
    // that script's format. Everything else writes to the text's own.
    AssociatedFormat* associated = nullptr;
    if (word.associated && s.scripts != Kind::Latin)
        associated = s.scripts == Kind::Complex ? &s.complex : &s.eastAsian;
    CharacterFormat& f = associated ? associated->format : s.format;
    // \b and \b1 turn the property on and \b0 turns it off.
    const bool on = !hasParameter || parameter != 0;
    uint16_t field = 0;
    switch (word.word) {
    case Word::F:
        // A font of -1 makes styleOf and currentPage use the document's default font.
        f.font = hasParameter ? parameter : -1;
        field = FontField;
        break;
    case Word::FontSize:
        // \fs24 is 12 points. A size out of range is used up without effect, and the earlier size
        // stays.
        if (hasParameter && parameter > 0 && parameter <= MaxHalfPoints) {
            f.halfPoints = parameter;
            field = SizeField;
        }
        break;
    case Word::Bold:
        f.bold = on;
        field = BoldField;
        break;
    case Word::Italic:
        f.italic = on;
        field = ItalicField;
        break;
    case Word::Underline:
        f.underline = on;
        field = UnderlineField;
        break;
    case Word::UnderlineNone:
        f.underline = false;
        field = UnderlineField;
        break;
    case Word::Outline:
        f.outline = on;
        field = OutlineField;
        break;
    case Word::Shadow:
        f.shadow = on;
        field = ShadowField;
        break;
    case Word::Expand:
        // The sign decides: below zero condenses, above zero extends, and zero or no number clears
        // both.
        f.condense = hasParameter && parameter < 0;
        f.extend = hasParameter && parameter > 0;
        field = SpacingField;
        break;
    case Word::CondenseExtend:
        f.condense = f.extend = true;
        field = SpacingField;
        break;
    case Word::ColorNumber:
        f.color = hasParameter ? parameter : 0;
        field = ColorField;
        break;
    default:
        return false;
    }
    // Turning a property off counts as given too, so an associated "not bold" overrides a bold of
    // the text's own.
    if (associated)
        associated->given |= field;
    return true;
}

bool RtfParser::paragraphWord(RtfWords::Word word, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    GroupState& s = state();
    switch (word) {
    case Word::ListNumber:
        // -1 stands for no list. Override numbers are stored only from 0 up, so nextItem finds
        // nothing for it and gives no number.
        s.list = hasParameter && parameter >= 0 ? parameter : -1;
        return true;
    case Word::ListLevelNumber:
        s.listLevel = hasParameter ? parameter : 0;
        return true;
    case Word::Paragraph:
        breakLine();
        return true;
    case Word::Cell:
        endCell();
        return true;
    case Word::Row:
        endRow();
        return true;
    case Word::InTable:
        s.inTable = true;
        return true;
    case Word::ParagraphDefault:
        s.alignment = Alignment::Left;
        s.inTable = false;
        s.list = -1;
        s.listLevel = 0;
        break;
    case Word::AlignLeft:
        s.alignment = Alignment::Left;
        break;
    case Word::AlignCenter:
        s.alignment = Alignment::Center;
        break;
    case Word::AlignRight:
        s.alignment = Alignment::Right;
        break;
    case Word::AlignJustified:
        s.alignment = Alignment::Justified;
        break;
    default:
        return false;
    }
    align(s.alignment);
    return true;
}

void RtfParser::documentWord(RtfWords::Word word, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    if (word == Word::Ansi)
        m_documentPage = RtfCodePage::Windows1252;
    else if (word == Word::Mac)
        m_documentPage = RtfCodePage::MacRoman;
    else if (word == Word::AnsiCodePage && hasParameter)
        m_documentPage = RtfCodePage::fromNumber(parameter, m_documentPage);
    else if (word == Word::DefaultFont && hasParameter)
        m_defaultFont = parameter;
}

void RtfParser::fontTableWord(RtfWords::Word word, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    if (word == Word::F && hasParameter) {
        // A font whose name no semicolon ended is stored under its old number before the new
        // number takes its place.
        commitFont();
        m_fontNumber = parameter;
        // Each font starts from the document's page, which \fcharset and \cpg may then change, so
        // those words take effect only after the \f they belong to.
        m_fontPage = m_documentPage;
    } else if (word == Word::FontCharset && hasParameter) {
        m_fontPage = RtfCodePage::fromCharset(parameter, m_documentPage);
    } else if (word == Word::CodePage && hasParameter) {
        m_fontPage = RtfCodePage::fromNumber(parameter, m_fontPage);
    }
}

// Words of the list table and the list override table.
void RtfParser::listTableWord(RtfWords::Word word, bool hasParameter, int32_t parameter)
{
    using Word = RtfWords::Word;
    // A reference into the top group state: a destination set through it lasts until the group
    // closes.
    Destination& destination = state().destination;
    if (destination == Destination::OverrideLevel) {
        // The words of a \listlevel nested in an override level arrive here too. Only a start is
        // taken from them, so they cannot change the levels of a list.
        if (word == Word::ListOverrideStartAt)
            m_lists.setOverrideRestart();
        else if (word == Word::LevelStartAt && hasParameter)
            m_lists.setOverrideLevelStart(parameter);
    } else if (destination == Destination::ListOverrideTable) {
        if (word == Word::ListOverride) {
            if (m_lists.startOverride())
                m_cost.addEntry();
        } else if (word == Word::ListId && hasParameter) {
            m_lists.setOverrideList(parameter);
        } else if (word == Word::ListNumber && hasParameter && parameter >= 0) {
            m_lists.setOverrideNumber(parameter);
        } else if (word == Word::OverrideLevel) {
            if (m_lists.startOverrideLevel())
                m_cost.addEntry();
            // Set even when the level is not kept, so that its words are not read as words of the
            // override itself.
            destination = Destination::OverrideLevel;
        }
    } else if (word == Word::LevelText || word == Word::LevelNumbers) {
        // Level texts and level numbers share this buffer, so the one before must be cleared out
        // first.
        m_listWord.clear();
        destination = word == Word::LevelText ? Destination::LevelText : Destination::LevelNumbers;
    } else if (word == Word::ListName || word == Word::OverrideLevel) {
        destination = Destination::Skip;
    } else if (word == Word::List) {
        if (m_lists.startList())
            m_cost.addEntry();
    } else if (word == Word::ListId && hasParameter) {
        m_lists.setListId(parameter);
    } else if (word == Word::ListLevel) {
        if (m_lists.startLevel())
            m_cost.addEntry();
    } else if (word == Word::LevelFormat && hasParameter) {
        m_lists.setLevelFormat(parameter);
    } else if (word == Word::LevelStartAt && hasParameter) {
        m_lists.setLevelStart(parameter);
    }
}

void RtfParser::colorTableWord(RtfWords::Word word, int32_t parameter)
{
    using Word = RtfWords::Word;
    const int component = qBound(0, parameter, 255);
    if (word == Word::Red)
        m_red = component;
    else if (word == Word::Green)
        m_green = component;
    else if (word == Word::Blue)
        m_blue = component;
    else
        return;
    // Tells black from no colour: \red0\green0\blue0; gives black, while a lone semicolon gives an
    // entry that styleOf shows in the unsaid colour.
    m_colorGiven = true;
}

void RtfParser::controlSymbol(char symbol)
{
    if (state().destination == Destination::Skip)
        return;
    // \~ and \_ become the no-break space and the non-breaking hyphen. Symbols without a case,
    // such as the optional hyphen \-, add nothing.
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendUnit(char16_t(symbol));
        break;
    case '~':
        appendUnit(0x00A0);
        break;
    case '_':
        appendUnit(0x2011);
        break;
    case '*':
        m_starPending = true;
        break;
    default:
        break;
    }
}

void RtfParser::text(QByteArrayView bytes)
{
    switch (state().destination) {
    case Destination::Skip:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::OverrideLevel:
        return;
    case Destination::ColorTable:
        // Past the table's bound a semicolon only clears the colour.
        for (qsizetype ends = bytes.count(';'); ends > 0; --ends) {
            commitColor();
            if (m_colors.size() == MaxColors)
                break;
        }
        return;
    case Destination::FontTable:
        // Only a literal semicolon ends a font name; an escaped one is part of it.
        for (qsizetype end = bytes.indexOf(';'); end >= 0; end = bytes.indexOf(';')) {
            // decode gathers the name in m_fontName through put, so the part before the semicolon
            // has to be decoded before the commit.
            decode(bytes.first(end));
            commitFont();
            bytes = bytes.sliced(end + 1);
        }
        decode(bytes);
        return;
    case Destination::Text:
    case Destination::ListText:
    case Destination::LevelText:
    case Destination::LevelNumbers:
        decode(bytes);
        return;
    }
}

void RtfParser::decode(QByteArrayView bytes)
{
    const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) >= 0x80; });
    // Plain ASCII reads the same either way, so the question waits for the first byte where it
    // matters, and the answer is kept for later text.
    if (wide && !m_utf8)
        m_utf8 = m_isUtf8();
    if (wide && *m_utf8) {
        // A byte order mark in the text is the character U+FEFF, wherever the token starts.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(bytes);
        for (const QChar c : text)
            appendUnit(c.unicode());
        return;
    }
    for (const char c : bytes) {
        if (uint8_t(c) < 0x80)
            appendUnit(char16_t(c));  // the same in every code page
        else
            byte(uint8_t(c));
    }
}

// \'hh escapes come here directly, so they are read in the font's code page even where the raw
// bytes are UTF-8.
void RtfParser::byte(uint8_t value)
{
    appendUnit(RtfCodePage::toUnicode(value, currentPage()).unicode());
}

void RtfParser::unicode(int32_t value)
{
    m_skipRemaining = state().unicodeSkip;
    // Writers give units above 32767 as signed 16-bit numbers: -4064 becomes 61472, which is
    // U+F020. Anything lower than 16 bits can hold becomes U+FFFD.
    if (value < 0)
        value = value >= -32768 ? value + 65536 : 0xFFFD;
    if (value > 0x10FFFF)
        value = 0xFFFD;
    if (value > 0xFFFF) {
        const char32_t codePoint = char32_t(value);
        appendUnit(QChar::highSurrogate(codePoint));
        appendUnit(QChar::lowSurrogate(codePoint));
        return;
    }
    appendUnit(char16_t(value));
}

// Pairs surrogates that arrive one \uN at a time; a lone half becomes U+FFFD.
void RtfParser::appendUnit(char16_t unit)
{
    if (m_highSurrogate) {
        const char16_t high = std::exchange(m_highSurrogate, 0);
        if (QChar::isLowSurrogate(unit)) {
            put(high);
            put(unit);
            return;
        }
        // The waiting half found no partner. The new unit is still looked at below, as it may be a
        // high half itself.
        put(QChar::ReplacementCharacter);
    }
    if (QChar::isHighSurrogate(unit))
        m_highSurrogate = unit;
    else if (QChar::isLowSurrogate(unit))
        put(QChar::ReplacementCharacter);
    else
        put(unit);
}

void RtfParser::put(char16_t unit)
{
    const Destination destination = state().destination;
    // Level texts hold level numbers as control characters.
    if (destination == Destination::LevelText || destination == Destination::LevelNumbers) {
        if (m_listWord.size() < MaxListWord)
            m_listWord += QChar(unit);
        return;
    }
    if (isDropped(unit))
        return;
    if (destination == Destination::Text || destination == Destination::ListText) {
        // Waiting breaks go in ahead of the character, and ahead of marker text too, so that a
        // marker starts on its own line.
        putBreaks();
        m_pending += QChar(unit);
        ++m_length;
    } else if (destination == Destination::FontTable) {
        // A name past the bound is not cut short; commitFont leaves such a font out.
        if (m_fontName.size() < MaxFontName)
            m_fontName += QChar(unit);
        else
            m_fontNameTooLong = true;
    }
}

void RtfParser::flushText()
{
    // A half waiting at a change of state can no longer be paired. It is cleared before the put,
    // so no later unit is joined to it.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        put(QChar::ReplacementCharacter);
    }
    if (m_pending.isEmpty())
        return;
    if (state().destination == Destination::ListText) {
        // The whole marker is appended in one style, that of its first piece.
        if (m_marker.isEmpty())
            m_markerStyle = currentStyle();
        m_marker += std::exchange(m_pending, {});
        return;
    }
    // The marker goes before the text of its item, so it is appended while the text is still
    // pending.
    putListMarker();
    // A closing brace can bring back another alignment without any alignment word, so it is set
    // again for each piece.
    align(state().alignment);
    const QString text = std::exchange(m_pending, {});
    const GroupState& s = state();
    // Without associated properties every letter gets the same style, and the text need not be
    // split by script.
    if (s.complex.given == 0 && s.eastAsian.given == 0) {
        append(text, currentStyle());
        return;
    }
    for (const RtfScripts::Piece& piece : RtfScripts::split(text, s.scripts))
        append(piece.text.toString(), styleOf(formatOf(piece.kind)));
}

// The waiting list item marker, numbered from the list table when it holds
// no number of its own; every item counts in its list.
void RtfParser::putListMarker()
{
    // The flag is cleared at once, so callers may ask at any point and each item is counted a
    // single time.
    if (!std::exchange(m_markerPending, false))
        return;
    m_cost.addItem();
    QString marker = std::exchange(m_marker, {});
    QString number = m_lists.nextItem(state().list, state().listLevel);
    // A level text may hold control characters outside its number places. The number does not pass
    // through put, which drops them elsewhere.
    number.removeIf([](QChar c) { return isDropped(c.unicode()); });
    // A marker of a lone tab becomes "2.", then the tab. Only the number adds to the length here,
    // as put has counted the marker's own characters.
    if (marker.trimmed().isEmpty()) {
        marker.prepend(number);
        m_length += number.size();
    }
    if (marker.isEmpty())
        return;
    align(state().alignment);
    append(marker, m_markerStyle);
}

void RtfParser::breakLine()
{
    // In a table the paragraph's end waits for what follows, because a cell's end takes its place.
    if (state().inTable) {
        m_paragraphPending = true;
        return;
    }
    // Waiting cell tabs are moved into the pending text and flushed with it. An item without text
    // then still gets its marker, and an empty paragraph its alignment, before the paragraph ends.
    putBreaks();
    flushText();
    putListMarker();
    align(state().alignment);
    appendParagraph();
}

// A cell's end is a tab before the next cell's text; it ends the cell's
// last paragraph too.
void RtfParser::endCell()
{
    m_paragraphPending = false;
    // Counted rather than flagged, so an empty cell between "a" and "b" gives two tabs.
    ++m_cellsPending;
}

void RtfParser::endRow()
{
    // The last cell's tab is dropped: a row of "a" and "b" reads "a", tab, "b", and empty cells at
    // its end leave no tabs.
    m_cellsPending = 0;
    m_paragraphPending = true;
}

void RtfParser::putBreaks()
{
    if (m_paragraphPending) {
        m_paragraphPending = false;
        putListMarker();
        appendParagraph();
    }
    if (m_cellsPending > 0) {
        m_pending += QString(m_cellsPending, QLatin1Char('\t'));
        m_length += std::exchange(m_cellsPending, 0);
    }
}

void RtfParser::append(const QString& text, const StyledTextStyle& style)
{
    // Plain text has one style, so only its characters are charged from here on.
    if (m_flat) {
        m_cost.addText(text);
        m_result.appendText(text, m_unsaid);
        return;
    }
    // A run is charged when the style changes or a paragraph begins. More text in the same style
    // only adds its characters.
    if (!m_runOpen || style != m_runStyle)
        m_cost.addRun();
    m_runOpen = true;
    m_runStyle = style;
    if (m_countFaces)
        m_cost.addText(text, style);
    else
        m_cost.addText(text);
    m_result.appendText(text, style);
    // Called after the text is in the result, so the piece that passes the budget is kept when the
    // result is rebuilt plain.
    flattenPastBudget();
}

void RtfParser::appendParagraph()
{
    m_runOpen = false;
    ++m_length;
    m_cost.addParagraph();
    m_result.appendParagraph();
    flattenPastBudget();
}

void RtfParser::align(Alignment alignment)
{
    if (!m_flat)
        m_result.setAlignment(alignment);
}

// Past the budget the text read so far and all that follows is taken alone,
// in the unsaid style.
void RtfParser::flattenPastBudget()
{
    if (m_flat || m_cost.withinBudget())
        return;
    // append and align test this flag, so no later style or alignment reaches the rebuilt text.
    m_flat = true;
    m_result = StyledText::fromPlainText(m_result.plainText(), m_unsaid);
}

void RtfParser::commitFont()
{
    const QString name = m_fontName.trimmed();
    // A name that is empty, too long or without a number is left out, as is a new number once the
    // table is full. A number already stored takes the later name and page.
    if (!name.isEmpty() && !m_fontNameTooLong && m_fontNumber >= 0
        && (m_fonts.size() < MaxFonts || m_fonts.contains(m_fontNumber))) {
        m_cost.addEntry();
        m_fonts.insert(m_fontNumber, Font{name, m_fontPage});
    }
    m_fontName.clear();
    m_fontNameTooLong = false;
}

void RtfParser::commitColor()
{
    if (m_colors.size() < MaxColors) {
        m_cost.addEntry();
        // \cfN names a colour by its position, so an entry without components is appended as an
        // invalid colour to keep the later ones in place.
        m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
    }
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

// The text's own format, with the associated properties given for letters
// of that kind in their place. An associated font the font table lacks
// leaves the text's own.
RtfParser::CharacterFormat RtfParser::formatOf(RtfScripts::Kind kind) const
{
    const GroupState& s = m_stack.back();
    CharacterFormat format = s.format;
    if (kind == RtfScripts::Kind::Latin)
        return format;
    const AssociatedFormat& associated = kind == RtfScripts::Kind::Complex ? s.complex : s.eastAsian;
    const CharacterFormat& given = associated.format;
    // A property never set and one set to its default value look alike in the format, so the given
    // fields decide which to take.
    const auto has = [&associated](Field field) { return (associated.given & field) != 0; };
    if (has(FontField) && m_fonts.contains(given.font))
        format.font = given.font;
    if (has(SizeField))
        format.halfPoints = given.halfPoints;
    if (has(BoldField))
        format.bold = given.bold;
    if (has(ItalicField))
        format.italic = given.italic;
    if (has(UnderlineField))
        format.underline = given.underline;
    if (has(OutlineField))
        format.outline = given.outline;
    if (has(ShadowField))
        format.shadow = given.shadow;
    if (has(SpacingField)) {
        format.condense = given.condense;
        format.extend = given.extend;
    }
    if (has(ColorField))
        format.color = given.color;
    return format;
}

StyledTextStyle RtfParser::styleOf(const CharacterFormat& format) const
{
    StyledTextStyle style;
    // A number the font table lacks falls back to the default font, and when that is missing too,
    // to the unsaid style's font name.
    auto font = m_fonts.constFind(format.font >= 0 ? format.font : m_defaultFont);
    if (font == m_fonts.constEnd())
        font = m_fonts.constFind(m_defaultFont);
    style.fontName = font != m_fonts.constEnd() ? font->name : m_unsaid.fontName;
    // 23 half points give 11.5.
    style.size = format.halfPoints / 2.0;
    style.bold = format.bold;
    style.italic = format.italic;
    style.underline = format.underline;
    style.outline = format.outline;
    style.shadow = format.shadow;
    style.condense = format.condense;
    style.extend = format.extend;
    style.color = m_unsaid.color;
    // A number outside the colour table, or an entry without components, leaves the unsaid colour.
    if (format.color >= 0 && format.color < m_colors.size() && m_colors[format.color].isValid())
        style.color = m_colors[format.color];
    return style;
}

RtfCodePage::Page RtfParser::currentPage() const
{
    // A font's name is read in that font's own page, which is not in m_fonts until commitFont
    // stores it.
    if (m_stack.back().destination == Destination::FontTable)
        return m_fontPage;
    const int own = m_stack.back().format.font;
    const int number = own >= 0 ? own : m_defaultFont;
    const auto font = m_fonts.constFind(number);
    // Unlike in styleOf, a number the table lacks does not lead to the default font's page but to
    // the document's.
    return font != m_fonts.constEnd() ? font->page : m_documentPage;
}
