#pragma once

#include "model/text/styledtextstyle.h"

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// What reading an RTF costs, counted as the parser goes, before each piece of
// work is done: the bytes it reads, the tokens they make and the braces among
// them, the table entries it keeps (colours, fonts, lists, list levels and
// overrides) and the list items it numbers; then what its text costs to
// become a QTextDocument in a text area and be laid out there: its
// characters, style runs and paragraphs. Reading a list of files, each name
// is counted before its file is looked at. Some characters make Qt shape or
// break the line anew and weigh more: a tab, a letter of another script than
// the letter before it, a combining mark, and a letter of the scripts written
// without spaces between words (Chinese, Japanese, Thai and their kin). In
// another program's text, the first run in a font name has the name looked
// up among the installed fonts; the first in a face (a font name at a size
// in whole pixels, bold or not, italic or not) has Qt load that face, and in
// a face the first letter of each script other than Latin has it find the
// fonts that draw the script there. Qt takes a font for the scripts of India
// and Sri Lanka, Syriac, Thaana, Khmer and N'Ko only when the font's
// OpenType tables know the script, and reads the tables of every font it
// tries, at every face: those faces weigh most, as much as 40,000 Latin
// letters. Each unit weighs the nanoseconds it took here (bench_paste
// --rtf-units and --rtf-work measure them). Once laying the text out would
// pass the budget, about two seconds, the text alone is taken; reading is
// done all the same, so it counts towards what a read costs but never makes
// the text plain.
class RtfCost
{
public:
    static constexpr qint64 Byte = 2;  // of a picture's hex digits, skipped
    static constexpr qint64 Token = 100;  // a control word, in a run of unknown ones
    static constexpr qint64 Entry = 150;  // a colour of the colour table
    static constexpr qint64 Item = 2'000;  // a list item numbered from a level text of 255 characters
    static constexpr qint64 Character = 1'000;  // in a paragraph of one 400,000-letter word
    static constexpr qint64 Complex = 8'000;  // in a word of letters of two scripts, one by one
    static constexpr qint64 Run = 15'000;  // one letter each, in colours of their own
    static constexpr qint64 Paragraph = 15'000;
    static constexpr qint64 Font = 2'000'000;  // a name no font is installed under, one letter each
    static constexpr qint64 Face = 1'500'000;  // one Latin letter each, in a size of its own
    static constexpr qint64 ScriptFace = 1'500'000;  // one Japanese or Hebrew letter each, in a size of its own
    static constexpr qint64 OpenTypeFace = 40'000'000;  // one Devanagari letter each, in a size of its own
    static constexpr qint64 Group = 25;  // a brace
    static constexpr qint64 File = 20'000;  // a name of a pasted list looked at, its .rtf file of no RTF opened
    static constexpr qint64 Budget = 2'000'000'000;

    void addBytes(qint64 count) { m_reading += Byte * count; }
    void addToken() { m_reading += Token; }
    void addEntry() { m_reading += Entry; }
    void addItem() { m_reading += Item; }
    void addGroup() { m_reading += Group; }
    void addFile() { m_reading += File; }
    void addText(QStringView text)
    {
        for (const QChar c : text)
            m_layout += complex(c) ? Complex : Character;
    }
    void addRun() { m_layout += Run; }
    // The text in that style, with the fonts, faces and scripts it first brings.
    void addText(QStringView text, const StyledTextStyle& style);
    void addParagraph() { m_layout += Paragraph; }
    // Whether laying the text out stays within the budget.
    bool withinBudget() const { return m_layout <= Budget; }
    // Whether reading stays within the budget.
    bool readingWithinBudget() const { return m_reading <= Budget; }
    // The work of reading and of layout counted so far.
    qint64 spent() const { return m_reading + m_layout; }

private:
    struct LoadedFace
    {
        QString font;
        int pixels = 0;
        bool bold = false;
        bool italic = false;
        QChar::Script script = QChar::Script_Unknown;  // of the first letters of a script in the face; else none

        bool operator==(const LoadedFace& other) const = default;
        friend size_t qHash(const LoadedFace& face, size_t seed = 0)
        {
            return qHashMulti(seed, face.font, face.pixels, face.bold, face.italic, int(face.script));
        }
    };

    bool complex(QChar c)
    {
        const QChar::Script script = c.script();
        if (c == u'\t' || script == QChar::Script_Inherited)
            return true;
        if (script == QChar::Script_Common || script == QChar::Script_Unknown)
            return false;
        const bool changed = m_script != QChar::Script_Unknown && script != m_script;
        m_script = script;
        return changed || script == QChar::Script_Han || script == QChar::Script_Hiragana
            || script == QChar::Script_Katakana || script == QChar::Script_Thai || script == QChar::Script_Lao
            || script == QChar::Script_Khmer || script == QChar::Script_Myanmar;
    }

    qint64 m_reading = 0;
    qint64 m_layout = 0;
    QChar::Script m_script = QChar::Script_Unknown;  // of the last letter
    QSet<QString> m_fonts;  // the font names given to text so far
    QSet<LoadedFace> m_faces;  // the faces, and the faces of each script, given to text so far
};
