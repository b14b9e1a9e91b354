/*
 * Builds the RTF of a StyledText, or counts its bytes without building it. The append functions
 * are templates over where the output goes: Bytes collects it and Count only adds up lengths, so
 * the written form and its size come from the same code. Tables numbers fonts and colours as the
 * runs bring them. write() fills it in a first pass, because both tables stand before the text,
 * while size() and leastSize() count an entry when they first meet it, since order does not change
 * a sum.
 */
#include "model/rtf/rtfwriter.h"

#include <QHash>
#include <QList>
#include <QRgb>
#include <QStringList>

namespace {

constexpr int MaxHalfPoints = 2000;
constexpr QByteArrayView Header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
constexpr QByteArrayView ColorTable = "}{\\colortbl;";
constexpr QByteArrayView TablesEnd = "}\n";
constexpr QByteArrayView Paragraph = "\\par\n";
constexpr QByteArrayView End = "}";

// Where the written form goes: bytes, or a count of them that stops once it
// passes its cap.
class Bytes
{
public:
    void add(QByteArrayView bytes) { m_out += bytes; }
    void add(char c) { m_out += c; }
    void add(qsizetype number) { m_out += QByteArray::number(number); }
    bool full() const { return false; }
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

class Count
{
public:
    explicit Count(qsizetype cap) : m_cap(cap) {}
    void add(QByteArrayView bytes) { m_count += bytes.size(); }
    void add(char) { ++m_count; }
    void add(qsizetype number)
    {
        // One for the first digit, so 0 counts as one byte, and one more for a minus sign; each
        // further digit adds one below. -10179 gives 2 + 4 = 6.
        m_count += number < 0 ? 2 : 1;
        for (number = qAbs(number); number >= 10; number /= 10)
            ++m_count;
    }
    bool full() const { return m_count > m_cap; }
    qsizetype count() const { return m_count; }

private:
    qsizetype m_cap;
    qsizetype m_count = 0;
};

// A style with no font name is written with that of a default StyledTextStyle, and so shares its
// table entry.
QString storedFontName(const StyledTextStyle& style)
{
    return style.fontName.isEmpty() ? StyledTextStyle().fontName : style.fontName;
}

// Appends text with RTF's specials escaped; `specials` are written as \'hh.
template <class Out>
void appendEscaped(Out& out, const QString& text, QByteArrayView specials = {})
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.add('\\');
            out.add(char(unit));
        } else if (unit == u'\t') {
            // The space ends the word and is not text; without it, letters after the tab would
            // join the word.
            out.add("\\tab ");
        } else if (unit < 0x20 || unit == 0x7F) {
            continue;
        } else if (unit >= 0x80) {
            out.add("\\u");
            out.add(qsizetype(int16_t(unit)));
            out.add('?');
        } else if (specials.contains(char(unit))) {
            // Used for font names: a bare ';' there would end the table entry, so it is written as
            // \'3b.
            out.add("\\'");
            out.add(QByteArray::number(unit, 16).rightJustified(2, '0'));
        } else {
            out.add(char(unit));
        }
    }
}

QByteArrayView alignmentWord(StyledText::Alignment alignment)
{
    switch (alignment) {
    case StyledText::Alignment::Center:
        return "\\qc";
    case StyledText::Alignment::Right:
        return "\\qr";
    case StyledText::Alignment::Justified:
        return "\\qj";
    case StyledText::Alignment::Left:
        break;
    }
    return "\\ql";
}

template <class Out>
void appendFont(Out& out, qsizetype index, const QString& name)
{
    out.add("{\\f");
    out.add(index);
    out.add("\\fnil ");
    appendEscaped(out, name, ";");
    out.add(";}");
}

template <class Out>
void appendColor(Out& out, QRgb rgb)
{
    out.add("\\red");
    out.add(qsizetype(qRed(rgb)));
    out.add("\\green");
    out.add(qsizetype(qGreen(rgb)));
    out.add("\\blue");
    out.add(qsizetype(qBlue(rgb)));
    out.add(';');
}

template <class Out>
void appendParagraphStart(Out& out, qsizetype paragraph, StyledText::Alignment alignment)
{
    // \par stands between paragraphs, so none comes before the first or after the last.
    if (paragraph > 0)
        out.add(Paragraph);
    out.add("\\pard");
    out.add(alignmentWord(alignment));
}

template <class Out>
void appendRun(Out& out, const StyledTextRun& run, qsizetype font, qsizetype color)
{
    const StyledTextStyle& style = run.style;
    out.add('\n');
    // \plain clears what the run before set, so only the properties that are on need a word.
    out.add("\\plain\\f");
    out.add(font);
    out.add("\\fs");
    // Rounds to whole half points and keeps them within 1 to 2000: a size of 10.3 gives 21, a size
    // of 0 gives 1.
    out.add(qsizetype(qBound(1, qRound(style.size * 2), MaxHalfPoints)));
    if (style.bold)
        out.add("\\b");
    if (style.italic)
        out.add("\\i");
    if (style.underline)
        out.add("\\ul");
    if (style.outline)
        out.add("\\outl");
    if (style.shadow)
        out.add("\\shad");
    // \expnd is negative for condense and positive for extend, so it cannot say both; the pair has
    // a word of its own, which RtfWords knows as CondenseExtend.
    if (style.condense && style.extend)
        out.add("\\viririvcondext");
    else if (style.condense)
        out.add("\\expnd-4\\expndtw-20");
    else if (style.extend)
        out.add("\\expnd4\\expndtw20");
    out.add("\\cf");
    out.add(color);
    // The space ends \cf; without it, a run starting with 5 after \cf1 would read as \cf15.
    out.add(' ');
    appendEscaped(out, run.text);
}

// The fonts and colours of the runs, numbered in the order they first come.
class Tables
{
public:
    // The font's number; whether it is new goes to added.
    qsizetype font(const StyledTextStyle& style, bool* added)
    {
        const QString name = storedFontName(style);
        const auto found = m_fonts.constFind(name);
        *added = found == m_fonts.constEnd();
        if (!*added)
            return *found;
        m_fontNames.append(name);
        return *m_fonts.insert(name, m_fontNames.size() - 1);
    }
    // The colour's number in the colour table, from 1.
    qsizetype color(const StyledTextStyle& style, bool* added)
    {
        // rgb() leaves out the alpha value, so colours that differ only in it share an entry.
        const QRgb rgb = style.color.rgb();
        const auto found = m_colors.constFind(rgb);
        *added = found == m_colors.constEnd();
        if (!*added)
            return *found;
        m_rgbs.append(rgb);
        // The size is taken after the append, so the first colour is 1; 0 is the empty entry that
        // ColorTable writes.
        return *m_colors.insert(rgb, m_rgbs.size());
    }
    const QStringList& fonts() const { return m_fontNames; }
    const QList<QRgb>& colors() const { return m_rgbs; }

private:
    QHash<QString, qsizetype> m_fonts;
    QStringList m_fontNames;
    QHash<QRgb, qsizetype> m_colors;
    QList<QRgb> m_rgbs;
};

}  // namespace

qsizetype RtfWriter::escapedSize(const QString& text)
{
    Count count(std::numeric_limits<qsizetype>::max());
    appendEscaped(count, text);
    return count.count();
}

// One Tables spans all the texts, so a font or colour they share counts once. The header, the
// closing brace and the format words of the runs are left out, as the result is a lower bound.
qsizetype RtfWriter::leastSize(const QList<StyledText>& texts, qsizetype cap)
{
    Count out(cap);
    Tables tables;
    for (const StyledText& text : texts) {
        const QList<StyledTextParagraph>& paragraphs = text.paragraphs();
        for (qsizetype p = 0; p < paragraphs.size() && !out.full(); ++p) {
            // The least a break writes: the paragraph's start with the shortest alignment word.
            if (p > 0)
                appendParagraphStart(out, p, StyledText::Alignment::Left);
            for (const StyledTextRun& run : paragraphs[p].runs) {
                bool added = false;
                tables.font(run.style, &added);
                // The font's number in the whole text is not known here; 0 stands in for it as one
                // digit is the shortest it can be.
                if (added)
                    appendFont(out, 0, tables.fonts().back());
                tables.color(run.style, &added);
                if (added)
                    appendColor(out, tables.colors().back());
                // A document drops the object replacement characters a text brings.
                QString text = run.text;
                text.remove(QChar::ObjectReplacementCharacter);
                appendEscaped(out, text);
                if (out.full())
                    break;
            }
        }
    }
    return out.count();
}

QByteArray RtfWriter::write(const StyledText& text)
{
    if (text == StyledText())
        return {};  // a card without text stores no RTF

    Tables tables;
    bool added = false;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        for (const StyledTextRun& run : paragraph.runs) {
            tables.font(run.style, &added);
            tables.color(run.style, &added);
        }
    }

    Bytes out;
    out.add(Header);
    for (qsizetype i = 0; i < tables.fonts().size(); ++i)
        appendFont(out, i, tables.fonts()[i]);
    out.add(ColorTable);
    for (const QRgb rgb : tables.colors())
        appendColor(out, rgb);
    out.add(TablesEnd);

    // The first pass has entered the fonts and colours of all runs, so the calls below only look
    // their numbers up.
    const QList<StyledTextParagraph>& paragraphs = text.paragraphs();
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        appendParagraphStart(out, p, paragraphs[p].alignment);
        for (const StyledTextRun& run : paragraphs[p].runs)
            appendRun(out, run, tables.font(run.style, &added), tables.color(run.style, &added));
    }
    out.add(End);
    return out.take();
}

// Counts the parts in the order the runs bring them: each new font and
// colour adds its entry to the tables as its first run is counted.
qsizetype RtfWriter::size(const StyledText& text, qsizetype cap)
{
    if (text == StyledText())
        return 0;

    Count out(cap);
    out.add(Header);
    out.add(ColorTable);
    out.add(TablesEnd);
    out.add(End);
    Tables tables;
    const QList<StyledTextParagraph>& paragraphs = text.paragraphs();
    for (qsizetype p = 0; p < paragraphs.size() && !out.full(); ++p) {
        appendParagraphStart(out, p, paragraphs[p].alignment);
        for (const StyledTextRun& run : paragraphs[p].runs) {
            bool added = false;
            const qsizetype font = tables.font(run.style, &added);
            if (added)
                appendFont(out, font, tables.fonts().back());
            const qsizetype color = tables.color(run.style, &added);
            if (added)
                appendColor(out, tables.colors().back());
            appendRun(out, run, font, color);
            // After an early stop the count is past cap but not the full size, so it tells only
            // that the text is too large.
            if (out.full())
                break;
        }
    }
    return out.count();
}
