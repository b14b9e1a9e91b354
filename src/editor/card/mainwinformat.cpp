// The Format menu on the card text: font, size, style and colour of the
// selection, and the menu's check marks.
#include "editor/card/mainwin.h"

#include "editor/document/colorpalette.h"
#include "editor/card/formatmarks.h"
#include "editor/document/invalidfontsizeerror.h"
#include "editor/cardtext/styledselection.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"

#include <QTextEdit>

using namespace MenuItemNames;

namespace {
// Returns null when there is no menu bar or no such item, so callers test before use; -1 stands
// for an item outside a numbered group.
MenuItem* item(QLatin1String name, int index = -1)
{
    MenuBar* bar = MenuBar::application();
    return bar ? bar->find(QString(name), index) : nullptr;
}

void tick(QLatin1String name, bool on, int index = -1)
{
    if (MenuItem* found = item(name, index))
        found->setChecked(on);
}

// Ties a menu item to the getter and setter of its style, so that one toggle body serves bold,
// italic, outline and the rest.
struct StyleItem {
    QLatin1String name;
    bool (StyledSelection::*has)() const;
    void (StyledSelection::*set)(bool);
};

// Turns the style off when the whole selection has it, else on; the marks
// follow at once, and the next menu enabling recomputes them.
void toggle(StyledSelection& selection, const StyleItem& style, std::initializer_list<QLatin1String> untick,
            bool tickWithSelection = false)
{
    if ((selection.*style.has)()) {
        (selection.*style.set)(false);
        tick(style.name, false);
        return;
    }
    (selection.*style.set)(true);
    // With only an insertion point the mark is set here; with text selected it is set here just
    // for a caller that passes tickWithSelection, as Outline does.
    if (tickWithSelection || selection.SelLength() == 0)
        tick(style.name, true);
    // These are the marks that the new style rules out: Plain for each caller, and for Condense
    // and Extend also the other of the pair.
    for (QLatin1String other : untick)
        tick(other, false);
}
}

// Recomputes the marks from the current selection, where toggle adjusts only the few that one
// command touches.
void MainWin::UpdateFontMenus()
{
    CursorServices::ModalScope noWaitCursor;
    StyledSelection selection(*EditField1);
    const FormatMarks marks = FormatMarks::of(selection.style(), selection.SelLength() == 0);
    tick(OtherSize, marks.otherSize);
    // Each size is set or cleared, so the old mark goes when the size changes, and no size is
    // marked if marks.size matches none.
    for (int i = 0; i < 9; ++i)
        tick(TextSize, i == marks.size, i);
    const int fonts = int(Platform::installedFonts().size());
    for (int i = 0; i < fonts; ++i) {
        if (MenuItem* font = item(fontfontname, i))
            font->setChecked(!marks.font.isEmpty() && font->Text() == marks.font);
    }
    tick(bmm, marks.bold);
    tick(imm, marks.italic);
    tick(umm, marks.underline);
    tick(FormatStyleOutline, marks.outline);
    tick(smm, marks.shadow);
    tick(cmm, marks.condense);
    tick(emm, marks.extend);
    tick(pmm, marks.plain);
    for (int i = 0; i <= 9; ++i)
        tick(fontTextColor, i == marks.colour, i);
}

void MainWin::formatText(const std::function<void(StyledSelection&)>& change)
{
    // The selection is built inside editWithin, so each command works on what is selected when its
    // edit runs.
    EditField1->editWithin([&] {
        StyledSelection selection(*EditField1);
        change(selection);
    });
}

// Clears the styles rather than toggling them. The Plain mark is set at once only for an insertion
// point, while the seven style marks are cleared in either case.
bool MainWin::_pmm_Action()
{
    formatText([](StyledSelection& selection) {
        selection.setSelPlain();
        if (selection.SelLength() == 0)
            tick(pmm, true);
        for (QLatin1String name : {bmm, cmm, emm, imm, FormatStyleOutline, smm, umm})
            tick(name, false);
    });
    // SaveTextData comes after the edit, here and in the commands below, so that it runs on the
    // text with its new style.
    SaveTextData();
    return true;
}

bool MainWin::_bmm_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {bmm, &StyledSelection::SelBold, &StyledSelection::setSelBold}, {pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_imm_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {imm, &StyledSelection::SelItalic, &StyledSelection::setSelItalic}, {pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_umm_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {umm, &StyledSelection::SelUnderline, &StyledSelection::setSelUnderline}, {pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_cmm_Action()
{
    formatText([](StyledSelection& selection) {
        // Condense and Extend exclude each other in the menu, so each clears the other's mark when
        // it is turned on.
        toggle(selection, {cmm, &StyledSelection::SelCondense, &StyledSelection::setSelCondense}, {emm, pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_emm_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {emm, &StyledSelection::SelExtend, &StyledSelection::setSelExtend}, {cmm, pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_FormatStyleOutline_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {FormatStyleOutline, &StyledSelection::SelOutline, &StyledSelection::setSelOutline},
               {pmm}, true);
    });
    SaveTextData();
    return true;
}

bool MainWin::_smm_Action()
{
    formatText([](StyledSelection& selection) {
        toggle(selection, {smm, &StyledSelection::SelShadow, &StyledSelection::setSelShadow}, {pmm});
    });
    SaveTextData();
    return true;
}

bool MainWin::_fontfontname_Action(int index)
{
    const QStringList fonts = Platform::installedFonts();
    // The list is read anew on each call, so an index beyond it is ignored instead of reading past
    // its end.
    if (index < 0 || index >= fonts.size())
        return true;
    formatText([&](StyledSelection& selection) { selection.setSelTextFont(fonts[index]); });
    UpdateFontMenus();
    SaveTextData();
    return true;
}

bool MainWin::_TextSize_Action(int index)
{
    if (index < 0 || index >= 9)
        return true;
    formatText([index](StyledSelection& selection) { selection.setSelTextSize(FormatMarks::sizes[index]); });
    UpdateFontMenus();
    SaveTextData();
    return true;
}

bool MainWin::_OtherSize_Action()
{
    CursorServices::ModalScope noWaitCursor;
    StyledSelection selection(*EditField1);
    const double size = selection.SelTextSize();
    const QString proposed = size < 1 ? QStringLiteral("12") : QString::number(size);
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Please enter the font size you wish to use:"), proposed,
                             QStringLiteral("Other Font Size"), 3, answer, true, this))
        return true;
    const int32_t n = Numbers::toInt32(answer.trimmed().toDouble());
    if (n < 1 || n > 256) {
        InvalidFontSizeError(answer);
        return true;
    }
    formatText([n](StyledSelection& changed) { changed.setSelTextSize(n); });
    SaveTextData();
    return true;
}

bool MainWin::_fontTextColor_Action(int index)
{
    CursorServices::ModalScope noWaitCursor;
    // The colour is chosen before formatText starts, with the selection's present colour passed
    // in, so the edit itself only applies it.
    const QColor colour = ColorPalette::getcolor(index, StyledSelection(*EditField1).SelTextColor());
    formatText([&colour](StyledSelection& selection) { selection.setSelTextColor(colour); });
    SaveTextData();
    return true;
}
