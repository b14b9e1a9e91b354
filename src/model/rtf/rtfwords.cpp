/*
 * Maps the name of a control word to the action it stands for. Two constant tables list the names:
 * Words for the plain ones and AssociatedWords for those that style only one kind of text. The
 * first call of find() folds both into one hash map, and later calls only read it. Names to be
 * handled alike share one Word, so a further spelling of a known action needs just a new row.
 */
#include "model/rtf/rtfwords.h"

#include <string_view>
#include <unordered_map>

namespace {

using Word = RtfWords::Word;

// A row of the tables below. The name goes without its backslash and must be of letters only, at
// most 32, since RtfTokenizer gives names in that form; character is filled only for
// Word::Special.
struct Named
{
    const char* name;
    Word word;
    char16_t character = 0;
};

constexpr Named Words[] = {
    {"fonttbl", Word::FontTable},
    {"colortbl", Word::ColorTable},
    {"listtable", Word::ListTable},
    {"listoverridetable", Word::ListOverrideTable},
    {"info", Word::Skipped},
    {"stylesheet", Word::Skipped},
    {"pict", Word::Skipped},
    {"header", Word::Skipped},
    {"headerl", Word::Skipped},
    {"headerr", Word::Skipped},
    {"headerf", Word::Skipped},
    {"footer", Word::Skipped},
    {"footerl", Word::Skipped},
    {"footerr", Word::Skipped},
    {"footerf", Word::Skipped},
    {"footnote", Word::Skipped},
    {"annotation", Word::Skipped},
    {"object", Word::Skipped},
    {"fldinst", Word::Skipped},
    {"filetbl", Word::Skipped},
    {"revtbl", Word::Skipped},
    {"rsidtbl", Word::Skipped},
    {"xe", Word::Skipped},
    {"tc", Word::Skipped},
    {"txe", Word::Skipped},
    {"template", Word::Skipped},
    {"comment", Word::Skipped},
    {"nonshppict", Word::Skipped},
    {"generator", Word::Skipped},
    {"pn", Word::Skipped},
    {"nonesttables", Word::Skipped},
    {"listtext", Word::ListText},
    {"u", Word::U},
    {"uc", Word::Uc},
    {"f", Word::F},
    {"fcharset", Word::FontCharset},
    {"cpg", Word::CodePage},
    {"red", Word::Red},
    {"green", Word::Green},
    {"blue", Word::Blue},
    {"list", Word::List},
    {"listid", Word::ListId},
    {"listlevel", Word::ListLevel},
    {"listname", Word::ListName},
    {"levelnfc", Word::LevelFormat},
    {"levelnfcn", Word::LevelFormat},
    {"levelstartat", Word::LevelStartAt},
    {"leveltext", Word::LevelText},
    {"levelnumbers", Word::LevelNumbers},
    {"listoverride", Word::ListOverride},
    {"listoverridestartat", Word::ListOverrideStartAt},
    {"lfolevel", Word::OverrideLevel},
    {"tab", Word::Tab},
    {"emdash", Word::Special, 0x2014},
    {"endash", Word::Special, 0x2013},
    {"bullet", Word::Special, 0x2022},
    {"lquote", Word::Special, 0x2018},
    {"rquote", Word::Special, 0x2019},
    {"ldblquote", Word::Special, 0x201C},
    {"rdblquote", Word::Special, 0x201D},
    {"emspace", Word::Special, 0x2003},
    {"enspace", Word::Special, 0x2002},
    {"qmspace", Word::Special, 0x2005},
    {"zwj", Word::Special, 0x200D},
    {"zwnj", Word::Special, 0x200C},
    {"plain", Word::Plain},
    {"fs", Word::FontSize},
    {"b", Word::Bold},
    {"i", Word::Italic},
    {"ul", Word::Underline},
    {"uld", Word::Underline},
    {"uldash", Word::Underline},
    {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline},
    {"uldb", Word::Underline},
    {"ulhwave", Word::Underline},
    {"ulldash", Word::Underline},
    {"ulth", Word::Underline},
    {"ulthd", Word::Underline},
    {"ulthdash", Word::Underline},
    {"ulthdashd", Word::Underline},
    {"ulthdashdd", Word::Underline},
    {"ulthldash", Word::Underline},
    {"ululdbwave", Word::Underline},
    {"ulw", Word::Underline},
    {"ulwave", Word::Underline},
    {"ulnone", Word::UnderlineNone},
    {"outl", Word::Outline},
    {"shad", Word::Shadow},
    {"expnd", Word::Expand},
    {"expndtw", Word::Expand},
    {"viririvcondext", Word::CondenseExtend},
    {"cf", Word::ColorNumber},
    {"rtlch", Word::ComplexText},
    {"ltrch", Word::LatinText},
    {"loch", Word::LatinText},
    {"hich", Word::LatinText},
    {"dbch", Word::EastAsianText},
    {"ls", Word::ListNumber},
    {"ilvl", Word::ListLevelNumber},
    {"par", Word::Paragraph},
    {"line", Word::Paragraph},
    {"cell", Word::Cell},
    {"nestcell", Word::Cell},
    {"row", Word::Row},
    {"nestrow", Word::Row},
    {"intbl", Word::InTable},
    {"pard", Word::ParagraphDefault},
    {"ql", Word::AlignLeft},
    {"qc", Word::AlignCenter},
    {"qr", Word::AlignRight},
    {"qj", Word::AlignJustified},
    {"qd", Word::AlignJustified},
    {"ansi", Word::Ansi},
    {"pc", Word::Ansi},
    {"pca", Word::Ansi},
    {"mac", Word::Mac},
    {"ansicpg", Word::AnsiCodePage},
    {"deff", Word::DefaultFont},
};

// The associated character properties, each the word for the same property.
constexpr Named AssociatedWords[] = {
    {"af", Word::F},
    {"afs", Word::FontSize},
    {"ab", Word::Bold},
    {"ai", Word::Italic},
    {"aul", Word::Underline},
    {"auld", Word::Underline},
    {"auldb", Word::Underline},
    {"aulw", Word::Underline},
    {"aulnone", Word::UnderlineNone},
    {"aoutl", Word::Outline},
    {"ashad", Word::Shadow},
    {"aexpnd", Word::Expand},
    {"acf", Word::ColorNumber},
};

}  // namespace

// Matches the whole name, case included, so \B is not \b. A name in neither table gives
// Word::Unknown with no character. For example, emdash gives Special with U+2014, and ab gives
// Bold with associated set, the same Word as b.
RtfWords::Entry RtfWords::find(QByteArrayView name)
{
    // Built on the first call; C++ makes other threads that get here wait until it is done. The
    // keys are views of the string literals in the tables, which last as long as the program, so
    // no name is copied.
    static const std::unordered_map<std::string_view, Entry> table = [] {
        std::unordered_map<std::string_view, Entry> result;
        for (const Named& named : Words)
            result.emplace(named.name, Entry{named.word, named.character});
        for (const Named& named : AssociatedWords)
            result.emplace(named.name, Entry{named.word, 0, true});
        return result;
    }();
    // The length is passed on because the name may be a view into RtfTokenizer's reused array,
    // where letters of an earlier, longer word can follow it.
    const auto found = table.find(std::string_view(name.data(), size_t(name.size())));
    return found != table.end() ? found->second : Entry{};
}
