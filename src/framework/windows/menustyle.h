#pragma once

#include <QProxyStyle>

// The application's style, but for menus taller than the screen: they scroll,
// as long menus do on other desktops, where the platform's style would lay
// them out in columns that run off the screen. Every item of such a menu
// (a font menu of hundreds of families) is then reached with the mouse, the
// wheel and the keys (the arrows, Home and End), in its own order.
class MenuStyle : public QProxyStyle {
public:
    // Over the style of that name.
    explicit MenuStyle(const QString& base);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;
};
