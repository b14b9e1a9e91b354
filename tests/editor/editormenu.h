#pragma once

#include "editor/palettes/information.h"
#include "editor/palettes/toolbarwin.h"
#include "editorfixture.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The Edit and Format menus of the application menu bar, made once for the
// whole test program (the windows' menu bars share its actions).
inline MenuBar& editorMenu()
{
    static MenuBar* bar = [] {
        auto* made = new MenuBar;
        const auto add = [](MenuItem* parent, const char* name, const QString& text, int index = -1) {
            auto* item = new MenuItem;
            item->setName(QString::fromLatin1(name));
            item->setText(text);
            item->setIndex(index);
            parent->Append(item);
            return item;
        };
        auto* edit = new MenuItem;
        edit->setName(QStringLiteral("UntitledMenu8"));
        edit->setText(QStringLiteral("Edit"));
        made->Append(edit);
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll",
                                 "FindMenuItem", "EditCardSetup"})
            add(edit, name, QString::fromLatin1(name));
        // As in the editor's menu: Find serves the window that has a handler for it.
        edit->find(QStringLiteral("FindMenuItem"))->setAutoEnable(true);
        auto* format = new MenuItem;
        format->setName(QStringLiteral("fm"));
        format->setText(QStringLiteral("Format"));
        made->Append(format);
        MenuItem* font = add(format, "FormatFont", QStringLiteral("Font"));
        add(font, "fontfontname", QStringLiteral("Alpha"), 0);
        add(font, "fontfontname", QStringLiteral("Beta"), 1);
        MenuItem* size = add(format, "sim", QStringLiteral("Size"));
        for (int i = 0; i < 9; ++i)
            add(size, "TextSize", QStringLiteral("%1 Point").arg(QList<int>{9, 10, 12, 14, 18, 24, 36, 48, 72}[i]), i);
        add(size, "OtherSize", QStringLiteral("Other"));
        MenuItem* style = add(format, "stm", QStringLiteral("Style"));
        for (const char* name : {"pmm", "bmm", "imm", "umm", "FormatStyleOutline", "smm", "cmm", "emm"})
            add(style, name, QString::fromLatin1(name));
        MenuItem* colour = add(format, "com", QStringLiteral("Text Color"));
        for (int i = 0; i <= 9; ++i)
            add(colour, "fontTextColor", QStringLiteral("Colour %1").arg(i), i);
        return made;
    }();
    return *bar;
}

// The card editor window with the application menu bar above and two
// installed fonts, "Alpha" and "Beta"; the clipboard starts empty.
class EditorMenuTest : public EditorTest {
protected:
    EditorMenuTest()
    {
        MenuBar::setApplication(&editorMenu());
        for (MenuItem* item : editorMenu().items())
            item->setChecked(false);
        Platform::overrides().installedFonts = QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        QGuiApplication::clipboard()->clear();
    }
    ~EditorMenuTest() override
    {
        QGuiApplication::clipboard()->clear();
        MenuBar::setApplication(nullptr);
    }

    static MenuItem* item(const char* name, int index = -1)
    {
        return editorMenu().find(QString::fromLatin1(name), index);
    }
    static bool enabled(const char* name, int index = -1)
    {
        MenuHandlers::EnableMenuItems();
        return item(name, index)->Enabled();
    }
    static bool checked(const char* name, int index = -1) { return item(name, index)->Checked(); }
    // The names of the ticked items among these.
    static QStringList ticked(std::initializer_list<const char*> names)
    {
        QStringList result;
        for (const char* name : names)
            if (checked(name))
                result << QString::fromLatin1(name);
        return result;
    }
    static bool choose(const char* name, int index = -1) { return MenuHandlers::dispatch(QString::fromLatin1(name), index); }
};
