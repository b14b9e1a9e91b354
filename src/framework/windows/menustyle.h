#pragma once

#include <QProxyStyle>

class QMenu;

// The application's style, but for menus taller than the screen: they scroll,
// as long menus do on other desktops, where the platform's style would lay
// them out in columns that run off the screen. Every item of such a menu
// (a font menu of hundreds of families) is then reached with the mouse, the
// wheel and the keys (the arrows, Home and End), in its own order.
//
// A menu that closes goes back to its top. QMenu keeps its scroll position
// while hidden and resets it only once it pops up again, but a parent menu
// lines a submenu up by the place of the submenu's first item before that:
// a submenu closed scrolled down would open again far below the screen.
class MenuStyle : public QProxyStyle {
public:
    // Over the style of that name.
    explicit MenuStyle(const QString& base);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Drops the menu's scroll position: QMenu makes a new scroller, at the
    // top, when a style change finds menus scrollable after one that did not.
    void rewind(QMenu* menu);

    const QWidget* rewinding_ = nullptr;
};
