#include "model/rtf/rtfparser.h"

#include <QStringDecoder>
#include <array>
#include <utility>

namespace {

constexpr std::size_t MaxGroupDepth = 256;
constexpr int MaxHalfPoints = 2000;

using Alignment = StyledText::Alignment;

bool validUtf8(QByteArrayView data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(data);
    return !decoder.hasError();
}

// Destinations whose content is never card text.
bool isSkippedDestination(QByteArrayView name)
{
    static constexpr std::array<const char*, 27> Names = {
        "info", "stylesheet", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "object",
        "fldinst", "filetbl", "revtbl", "rsidtbl", "xe", "tc", "txe", "template",
        "comment", "nonshppict", "generator", "pn", "nonesttables",
    };
    for (const char* candidate : Names) {
        if (name == candidate)
            return true;
    }
    return false;
}

bool isUnderlineWord(QByteArrayView name)
{
    static constexpr std::array<const char*, 17> Names = {
        "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
    };
    for (const char* candidate : Names) {
        if (name == candidate)
            return true;
    }
    return false;
}

char16_t specialCharacter(QByteArrayView name)
{
    static constexpr std::array<std::pair<const char*, char16_t>, 12> Characters = {{
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C},
    }};
    for (const auto& [word, character] : Characters) {
        if (name == word)
            return character;
    }
    return 0;
}

// Control characters other than the tab never reach the text.
bool isDropped(char16_t unit)
{
    return (unit < 0x20 || unit == 0x7F) && unit != u'\t';
}

}  // namespace

void RtfParser::GroupState::resetCharacterFormat()
{
    font = -1;
    halfPoints = 24;
    bold = italic = underline = outline = shadow = condense = extend = false;
    color = 0;
}

RtfParser::RtfParser(QByteArrayView rtf, const StyledTextStyle& unsaid)
    : m_tokenizer(rtf), m_unsaid(unsaid), m_utf8(validUtf8(rtf))
{
}

StyledText RtfParser::parse()
{
    while (!m_done) {
        const RtfTokenizer::Token token = m_tokenizer.next();
        if (token.kind == RtfTokenizer::Kind::End)
            break;
        if (!consumeSkip(token))
            handle(token);
    }
    if (!m_stack.empty()) {
        flushText();
        putListMarker();
    }
    return m_result;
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
        m_skipRemaining = 0;
        return false;
    case RtfTokenizer::Kind::Text: {
        const qsizetype dropped = qMin<qsizetype>(m_skipRemaining, token.text.size());
        m_skipRemaining -= int(dropped);
        if (dropped < token.text.size())
            text(token.text.sliced(dropped));
        return true;
    }
    default:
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

    const bool starred = std::exchange(m_starPending, false);
    switch (token.kind) {
    case RtfTokenizer::Kind::ControlWord:
        if (starred && state().destination != Destination::Skip && !understoodStarred(token.name)) {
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
        ++m_overflowDepth;
        return;
    }
    flushText();
    m_stack.push_back(m_stack.back());
    m_cost.addGroup();
    flattenPastBudget();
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
    flushText();
    if (m_stack.size() == 1)
        putListMarker();
    const Destination ending = state().destination;
    if (ending == Destination::ListText && m_marker.isEmpty())
        m_markerStyle = currentStyle();
    m_stack.pop_back();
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
    if (ending == Destination::LevelText)
        m_lists.setLevelText(m_listWord);
    else if (ending == Destination::LevelNumbers)
        m_lists.setLevelNumbers(m_listWord);
    else if (ending == Destination::ListText)
        m_markerPending = true;
}

void RtfParser::controlWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    const Destination destination = state().destination;
    if (destination == Destination::Skip)
        return;
    if (name == "u" && hasParameter) {
        unicode(parameter);
        return;
    }
    if (name == "uc") {
        state().unicodeSkip = hasParameter ? qMax(0, parameter) : 1;
        return;
    }
    if (name == "fonttbl" || name == "colortbl" || name == "listtable" || name == "listoverridetable"
        || isSkippedDestination(name)) {
        flushText();
        state().destination = name == "fonttbl"             ? Destination::FontTable
                              : name == "colortbl"          ? Destination::ColorTable
                              : name == "listtable"         ? Destination::ListTable
                              : name == "listoverridetable" ? Destination::ListOverrideTable
                                                            : Destination::Skip;
        return;
    }
    if (destination == Destination::FontTable) {
        fontTableWord(name, hasParameter, parameter);
        return;
    }
    if (destination == Destination::ColorTable) {
        colorTableWord(name, parameter);
        return;
    }
    if (destination != Destination::Text && destination != Destination::ListText) {
        listTableWord(name, hasParameter, parameter);
        return;
    }
    if (textWord(name))
        return;
    flushText();
    if (name == "listtext" && destination == Destination::Text) {
        putListMarker();
        state().destination = Destination::ListText;
        return;
    }
    if (!characterWord(name, hasParameter, parameter) && !paragraphWord(name, hasParameter, parameter))
        documentWord(name, hasParameter, parameter);
}

// Words that stand for characters; the text keeps its style across them.
bool RtfParser::textWord(QByteArrayView name)
{
    if (name == "tab") {
        appendUnit(u'\t');
        return true;
    }
    if (const char16_t special = specialCharacter(name)) {
        appendUnit(special);
        return true;
    }
    return false;
}

bool RtfParser::characterWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    GroupState& s = state();
    const bool on = !hasParameter || parameter != 0;
    if (name == "plain")
        s.resetCharacterFormat();
    else if (name == "f")
        s.font = hasParameter ? parameter : -1;
    else if (name == "fs") {
        if (hasParameter && parameter > 0 && parameter <= MaxHalfPoints)
            s.halfPoints = parameter;
    } else if (name == "b")
        s.bold = on;
    else if (name == "i")
        s.italic = on;
    else if (isUnderlineWord(name))
        s.underline = on;
    else if (name == "ulnone")
        s.underline = false;
    else if (name == "outl")
        s.outline = on;
    else if (name == "shad")
        s.shadow = on;
    else if (name == "expnd" || name == "expndtw") {
        s.condense = hasParameter && parameter < 0;
        s.extend = hasParameter && parameter > 0;
    } else if (name == "viririvcondext")
        s.condense = s.extend = true;
    else if (name == "cf")
        s.color = hasParameter ? parameter : 0;
    else
        return false;
    return true;
}

bool RtfParser::paragraphWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    GroupState& s = state();
    if (name == "ls") {
        s.list = hasParameter && parameter >= 0 ? parameter : -1;
        return true;
    }
    if (name == "ilvl") {
        s.listLevel = hasParameter ? parameter : 0;
        return true;
    }
    if (name == "par" || name == "line") {
        breakLine();
        return true;
    }
    if (name == "cell" || name == "nestcell") {
        endCell();
        return true;
    }
    if (name == "row" || name == "nestrow") {
        endRow();
        return true;
    }
    if (name == "intbl") {
        s.inTable = true;
        return true;
    }
    if (name == "pard") {
        s.alignment = Alignment::Left;
        s.inTable = false;
        s.list = -1;
        s.listLevel = 0;
    } else if (name == "ql")
        s.alignment = Alignment::Left;
    else if (name == "qc")
        s.alignment = Alignment::Center;
    else if (name == "qr")
        s.alignment = Alignment::Right;
    else if (name == "qj" || name == "qd")
        s.alignment = Alignment::Justified;
    else
        return false;
    align(s.alignment);
    return true;
}

void RtfParser::documentWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    if (name == "ansi" || name == "pc" || name == "pca")
        m_documentPage = RtfCodePage::Windows1252;
    else if (name == "mac")
        m_documentPage = RtfCodePage::MacRoman;
    else if (name == "ansicpg" && hasParameter)
        m_documentPage = RtfCodePage::fromNumber(parameter, m_documentPage);
    else if (name == "deff" && hasParameter)
        m_defaultFont = parameter;
}

void RtfParser::fontTableWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    if (name == "f" && hasParameter) {
        commitFont();
        m_fontNumber = parameter;
        m_fontPage = m_documentPage;
    } else if (name == "fcharset" && hasParameter) {
        m_fontPage = RtfCodePage::fromCharset(parameter, m_documentPage);
    } else if (name == "cpg" && hasParameter) {
        m_fontPage = RtfCodePage::fromNumber(parameter, m_fontPage);
    }
}

// Words of the list table and the list override table.
void RtfParser::listTableWord(QByteArrayView name, bool hasParameter, int32_t parameter)
{
    Destination& destination = state().destination;
    if (destination == Destination::OverrideLevel) {
        if (name == "listoverridestartat")
            m_lists.setOverrideRestart();
        else if (name == "levelstartat" && hasParameter)
            m_lists.setOverrideLevelStart(parameter);
    } else if (destination == Destination::ListOverrideTable) {
        if (name == "listoverride") {
            m_lists.startOverride();
        } else if (name == "listid" && hasParameter) {
            m_lists.setOverrideList(parameter);
        } else if (name == "ls" && hasParameter && parameter >= 0) {
            m_lists.setOverrideNumber(parameter);
        } else if (name == "lfolevel") {
            m_lists.startOverrideLevel();
            destination = Destination::OverrideLevel;
        }
    } else if (name == "leveltext" || name == "levelnumbers") {
        m_listWord.clear();
        destination = name == "leveltext" ? Destination::LevelText : Destination::LevelNumbers;
    } else if (name == "listname" || name == "lfolevel") {
        destination = Destination::Skip;
    } else if (name == "list") {
        m_lists.startList();
    } else if (name == "listid" && hasParameter) {
        m_lists.setListId(parameter);
    } else if (name == "listlevel") {
        m_lists.startLevel();
    } else if ((name == "levelnfc" || name == "levelnfcn") && hasParameter) {
        m_lists.setLevelFormat(parameter);
    } else if (name == "levelstartat" && hasParameter) {
        m_lists.setLevelStart(parameter);
    }
}

void RtfParser::colorTableWord(QByteArrayView name, int32_t parameter)
{
    const int component = qBound(0, parameter, 255);
    if (name == "red")
        m_red = component;
    else if (name == "green")
        m_green = component;
    else if (name == "blue")
        m_blue = component;
    else
        return;
    m_colorGiven = true;
}

void RtfParser::controlSymbol(char symbol)
{
    if (state().destination == Destination::Skip)
        return;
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
        for (const char c : bytes) {
            if (c == ';')
                commitColor();
        }
        return;
    case Destination::FontTable:
        // Only a literal semicolon ends a font name; an escaped one is part of it.
        for (qsizetype end = bytes.indexOf(';'); end >= 0; end = bytes.indexOf(';')) {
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
    if (m_utf8) {
        for (const QChar c : QString::fromUtf8(bytes))
            appendUnit(c.unicode());
        return;
    }
    for (const char c : bytes)
        byte(uint8_t(c));
}

void RtfParser::byte(uint8_t value)
{
    appendUnit(RtfCodePage::toUnicode(value, currentPage()).unicode());
}

void RtfParser::unicode(int32_t value)
{
    m_skipRemaining = state().unicodeSkip;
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
        m_listWord += QChar(unit);
        return;
    }
    if (isDropped(unit))
        return;
    if (destination == Destination::Text || destination == Destination::ListText) {
        putBreaks();
        m_pending += QChar(unit);
    } else if (destination == Destination::FontTable) {
        m_fontName += QChar(unit);
    }
}

void RtfParser::flushText()
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        put(QChar::ReplacementCharacter);
    }
    if (m_pending.isEmpty())
        return;
    if (state().destination == Destination::ListText) {
        if (m_marker.isEmpty())
            m_markerStyle = currentStyle();
        m_marker += std::exchange(m_pending, {});
        return;
    }
    putListMarker();
    align(state().alignment);
    append(std::exchange(m_pending, {}), currentStyle());
}

// The waiting list item marker, numbered from the list table when it holds
// no number of its own; every item counts in its list.
void RtfParser::putListMarker()
{
    if (!std::exchange(m_markerPending, false))
        return;
    QString marker = std::exchange(m_marker, {});
    QString number = m_lists.nextItem(state().list, state().listLevel);
    number.removeIf([](QChar c) { return isDropped(c.unicode()); });
    if (marker.trimmed().isEmpty())
        marker.prepend(number);
    if (marker.isEmpty())
        return;
    align(state().alignment);
    append(marker, m_markerStyle);
}

void RtfParser::breakLine()
{
    if (state().inTable) {
        m_paragraphPending = true;
        return;
    }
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
    ++m_cellsPending;
}

void RtfParser::endRow()
{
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
    for (; m_cellsPending > 0; --m_cellsPending)
        m_pending += QLatin1Char('\t');
}

void RtfParser::append(const QString& text, const StyledTextStyle& style)
{
    if (m_flat) {
        m_cost.addCharacters(text.size());
        m_result.appendText(text, m_unsaid);
        return;
    }
    if (!m_runOpen || style != m_runStyle)
        m_cost.addRun();
    m_runOpen = true;
    m_runStyle = style;
    m_cost.addCharacters(text.size());
    m_result.appendText(text, style);
    flattenPastBudget();
}

void RtfParser::appendParagraph()
{
    m_runOpen = false;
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
    m_flat = true;
    m_result = StyledText::fromPlainText(m_result.plainText(), m_unsaid);
}

void RtfParser::commitFont()
{
    const QString name = m_fontName.trimmed();
    if (!name.isEmpty() && m_fontNumber >= 0)
        m_fonts.insert(m_fontNumber, Font{name, m_fontPage});
    m_fontName.clear();
}

void RtfParser::commitColor()
{
    m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

StyledTextStyle RtfParser::currentStyle() const
{
    const GroupState& s = m_stack.back();
    StyledTextStyle style;
    auto font = m_fonts.constFind(s.font >= 0 ? s.font : m_defaultFont);
    if (font == m_fonts.constEnd())
        font = m_fonts.constFind(m_defaultFont);
    style.fontName = font != m_fonts.constEnd() ? font->name : m_unsaid.fontName;
    style.size = s.halfPoints / 2.0;
    style.bold = s.bold;
    style.italic = s.italic;
    style.underline = s.underline;
    style.outline = s.outline;
    style.shadow = s.shadow;
    style.condense = s.condense;
    style.extend = s.extend;
    style.color = m_unsaid.color;
    if (s.color >= 0 && s.color < m_colors.size() && m_colors[s.color].isValid())
        style.color = m_colors[s.color];
    return style;
}

RtfCodePage::Page RtfParser::currentPage() const
{
    if (m_stack.back().destination == Destination::FontTable)
        return m_fontPage;
    const int number = m_stack.back().font >= 0 ? m_stack.back().font : m_defaultFont;
    const auto font = m_fonts.constFind(number);
    return font != m_fonts.constEnd() ? font->page : m_documentPage;
}
