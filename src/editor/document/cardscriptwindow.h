#pragma once

#include "framework/window.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

// A card's script window as the card editor window and the properties
// inspector drive it: the window, its script list and its script field.
// The window belongs to the script editor library beside this one, so
// whoever makes the card editor window hands it the way to find and open one
// (CardScriptWindows); nothing here looks a window up.
class CardScriptWindow {
public:
    QPointer<Window> window;
    QPointer<QAbstractItemView> list;
    QPointer<QWidget> field;

    // True while the window and its list are there.
    explicit operator bool() const { return window && list; }

    // The list's rows, counted from 0.
    int rowCount() const;
    QString rowText(int row) const;
    void setRowText(int row, const QString& text) const;
    void insertRow(int row, const QString& text) const;
    void removeRow(int row) const;
    // Selects the row, which shows its script, and gives the script field the focus.
    void selectRow(int row) const;

    // The label of a button's row: three blanks and the trimmed caption, or
    // "   Button #" and the number when nothing is left.
    static QString buttonRowText(const QString& caption, int32_t buttonNum);
};

// How the script windows of the open project's cards are found and opened.
struct CardScriptWindows {
    // The open script window of card n; empty when none is open (or unset).
    std::function<CardScriptWindow(int32_t card)> existing;
    // The script window of card n, opened (or brought forward); empty when
    // none could be opened (or unset).
    std::function<CardScriptWindow(int32_t card)> open;

    CardScriptWindow find(int32_t card) const { return existing ? existing(card) : CardScriptWindow(); }
    CardScriptWindow show(int32_t card) const { return open ? open(card) : CardScriptWindow(); }
};
