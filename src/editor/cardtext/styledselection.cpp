/*
 * Reads and changes the character styles of what is selected in a QTextEdit, translating between
 * Qt's formats and StyledTextStyle. The yes-or-no queries go through every(), font, size and
 * colour through style(), and the setters through change(), each handing over a small function
 * that tests or edits one style. forEachRun cuts a selection into stretches of one format for
 * them; without a selection they turn to the area's current format instead. Nothing is remembered
 * between calls: each asks the area for its cursor, so the answer follows the selection of that
 * moment.
 */
#include "editor/cardtext/styledselection.h"

#include "model/project/styledtextdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// Calls visit(start, length, format) for each run of one format in [from, to).
void forEachRun(const QTextDocument& document, int from, int to,
                const std::function<void(int, int, const QTextCharFormat&)>& visit)
{
    // Starts at the block that holds from. Paragraph breaks belong to no fragment, so they are
    // never visited.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the range: for 3 to 8, a fragment at 5 of length 10 gives
            // start 5, end 8 and visit(5, 3). One that ends before the range gives end below start
            // and is skipped.
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                visit(start, end - start, fragment.charFormat());
        }
    }
}
}

// Only a reference is kept, so the area must outlive this object.
StyledSelection::StyledSelection(QTextEdit& area) : area_(area) {}

int StyledSelection::SelLength() const
{
    // Counted in QTextDocument positions: a paragraph break is one, a character outside the Basic
    // Multilingual Plane two.
    const QTextCursor cursor = area_.textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

StyledTextStyle StyledSelection::style() const
{
    const QTextCursor cursor = area_.textCursor();
    if (!cursor.hasSelection())
        return StyledTextDocument::style(area_.currentCharFormat());
    QTextCursor first(area_.document());
    // charFormat() describes the character before the cursor, hence the + 1: for a selection from
    // 4 to 9 the cursor stands at 5 and reads the character at 4. A separate cursor leaves the
    // user's selection alone.
    first.setPosition(cursor.selectionStart() + 1);
    return StyledTextDocument::style(first.charFormat());
}

bool StyledSelection::every(const std::function<bool(const StyledTextStyle&)>& has) const
{
    const QTextCursor cursor = area_.textCursor();
    if (!cursor.hasSelection())
        return has(style());
    // Starts true and can only turn false, so a selection of nothing but a paragraph break, which
    // has no runs, answers true. After the first miss has() is no longer called.
    bool all = true;
    forEachRun(*area_.document(), cursor.selectionStart(), cursor.selectionEnd(),
               [&](int, int, const QTextCharFormat& format) { all = all && has(StyledTextDocument::style(format)); });
    return all;
}

void StyledSelection::change(const std::function<void(StyledTextStyle&)>& edit)
{
    QTextCursor cursor = area_.textCursor();
    if (!cursor.hasSelection()) {
        StyledTextStyle next = style();
        edit(next);
        area_.setCurrentCharFormat(StyledTextDocument::charFormat(next));
        return;
    }
    // The runs are gathered before any is changed, since setting formats can split or join the
    // fragments being walked. Their positions stay good because formatting neither adds nor
    // removes text.
    std::vector<std::pair<std::pair<int, int>, StyledTextStyle>> runs;
    forEachRun(*area_.document(), cursor.selectionStart(), cursor.selectionEnd(),
               [&](int start, int length, const QTextCharFormat& format) {
                   runs.push_back({{start, length}, StyledTextDocument::style(format)});
               });
    QTextCursor editing(area_.document());
    // One edit block makes the change a single undo step, however many runs it touches.
    editing.beginEditBlock();
    for (auto& [range, runStyle] : runs) {
        // Each run is edited from its own style, so the rest of it survives: underlining a bold
        // run and an italic run gives bold underlined and italic underlined.
        edit(runStyle);
        editing.setPosition(range.first);
        editing.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        // setCharFormat replaces the run's whole format instead of merging, which is why the full
        // style is built first.
        editing.setCharFormat(StyledTextDocument::charFormat(runStyle));
    }
    editing.endEditBlock();
}

// A mixed selection answers false: one plain character among bold ones is enough.
bool StyledSelection::SelBold() const { return every([](const StyledTextStyle& s) { return s.bold; }); }
bool StyledSelection::SelItalic() const { return every([](const StyledTextStyle& s) { return s.italic; }); }
bool StyledSelection::SelUnderline() const { return every([](const StyledTextStyle& s) { return s.underline; }); }
bool StyledSelection::SelOutline() const { return every([](const StyledTextStyle& s) { return s.outline; }); }
bool StyledSelection::SelShadow() const { return every([](const StyledTextStyle& s) { return s.shadow; }); }
bool StyledSelection::SelCondense() const { return every([](const StyledTextStyle& s) { return s.condense; }); }
bool StyledSelection::SelExtend() const { return every([](const StyledTextStyle& s) { return s.extend; }); }
QString StyledSelection::SelTextFont() const { return style().fontName; }
double StyledSelection::SelTextSize() const { return style().size; }
QColor StyledSelection::SelTextColor() const { return style().color; }

void StyledSelection::setSelBold(bool on) { change([on](StyledTextStyle& s) { s.bold = on; }); }
void StyledSelection::setSelItalic(bool on) { change([on](StyledTextStyle& s) { s.italic = on; }); }
void StyledSelection::setSelUnderline(bool on) { change([on](StyledTextStyle& s) { s.underline = on; }); }
void StyledSelection::setSelOutline(bool on) { change([on](StyledTextStyle& s) { s.outline = on; }); }
void StyledSelection::setSelShadow(bool on) { change([on](StyledTextStyle& s) { s.shadow = on; }); }
void StyledSelection::setSelCondense(bool on) { change([on](StyledTextStyle& s) { s.condense = on; }); }
void StyledSelection::setSelExtend(bool on) { change([on](StyledTextStyle& s) { s.extend = on; }); }

// Clears the seven flags in one change(), thus in one undo step; font, size and colour stay.
void StyledSelection::setSelPlain()
{
    change([](StyledTextStyle& s) {
        s.bold = s.italic = s.underline = s.outline = s.shadow = s.condense = s.extend = false;
    });
}

void StyledSelection::setSelTextFont(const QString& name)
{
    // Capturing by reference is enough here, as change() has finished with the function when it
    // returns.
    change([&name](StyledTextStyle& s) { s.fontName = name; });
}

void StyledSelection::setSelTextSize(double points)
{
    change([points](StyledTextStyle& s) { s.size = points; });
}

void StyledSelection::setSelTextColor(const QColor& colour)
{
    change([&colour](StyledTextStyle& s) { s.color = colour; });
}
