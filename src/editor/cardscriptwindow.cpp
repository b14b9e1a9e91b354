/*
 * Finds and drives a card's script window through Qt's generic means alone: class name, property,
 * title, object names and the list's model. The row methods go from window to view to model, and a
 * null on the way ends in zero, an empty text or no action, so the result of existing() can be
 * passed on unchecked.
 */
#include "editor/cardscriptwindow.h"

#include "framework/window.h"
#include "framework/windowregistry.h"

#include <QAbstractItemView>
#include <QRegularExpression>
#include <cstring>

namespace {
std::function<void(int32_t)>& opener()
{
    // Created on first use, so an opener can be installed even while other statics are still being
    // set up.
    static std::function<void(int32_t)> open;
    return open;
}

int32_t cardOf(const Window* window)
{
    bool ok = false;
    const int32_t number = window->property("myCardNum").toInt(&ok);
    if (ok)
        return number;
    // Used when the property is missing or no number: "Card #12 Scripting" gives 12, and a title
    // that does not match gives 0.
    static const QRegularExpression title(QStringLiteral("^Card #(\\d+) Scripting"));
    const QRegularExpressionMatch match = title.match(window->windowTitle());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QAbstractItemModel* rows(const Window* window)
{
    QAbstractItemView* view = CardScriptWindow::list(window);
    return view ? view->model() : nullptr;
}
}

void CardScriptWindow::setOpener(std::function<void(int32_t card)> open)
{
    opener() = std::move(open);
}

Window* CardScriptWindow::existing(int32_t card)
{
    for (Window* window : WindowRegistry::windows()) {
        // The class name must match exactly, so renaming that class breaks the lookup. A window
        // without a card number counts as card 0, so callers should ask for real card numbers.
        if (std::strcmp(window->metaObject()->className(), "ScriptEditor") == 0 && cardOf(window) == card)
            return window;
    }
    return nullptr;
}

Window* CardScriptWindow::open(int32_t card)
{
    // Runs even when the window is already open; the search afterwards picks up whatever the
    // opener left open.
    if (opener())
        opener()(card);
    return existing(card);
}

QAbstractItemView* CardScriptWindow::list(const Window* window)
{
    return window ? window->findChild<QAbstractItemView*>(QStringLiteral("ListBox1")) : nullptr;
}

QWidget* CardScriptWindow::scriptField(const Window* window)
{
    return window ? window->findChild<QWidget*>(QStringLiteral("ScriptField")) : nullptr;
}

int CardScriptWindow::rowCount(const Window* window)
{
    QAbstractItemModel* model = rows(window);
    return model ? model->rowCount() : 0;
}

QString CardScriptWindow::rowText(const Window* window, int row)
{
    QAbstractItemModel* model = rows(window);
    return model ? model->data(model->index(row, 0)).toString() : QString();
}

void CardScriptWindow::setRowText(const Window* window, int row, const QString& text)
{
    if (QAbstractItemModel* model = rows(window); model && row >= 0 && row < model->rowCount())
        model->setData(model->index(row, 0), text);
}

void CardScriptWindow::insertRow(const Window* window, int row, const QString& text)
{
    QAbstractItemModel* model = rows(window);
    // A row equal to the row count appends. When the model refuses the insertion, stopping here
    // keeps the text from overwriting the row already at that place.
    if (!model || row < 0 || row > model->rowCount() || !model->insertRow(row))
        return;
    model->setData(model->index(row, 0), text);
}

void CardScriptWindow::removeRow(const Window* window, int row)
{
    if (QAbstractItemModel* model = rows(window); model && row >= 0 && row < model->rowCount())
        model->removeRow(row);
}

void CardScriptWindow::selectRow(const Window* window, int row)
{
    QAbstractItemView* view = list(window);
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return;
    view->setCurrentIndex(view->model()->index(row, 0));
    if (QWidget* field = scriptField(window))
        field->setFocus();
}

QString CardScriptWindow::buttonRowText(const QString& caption, int32_t buttonNum)
{
    const QString trimmed = caption.trimmed();
    // Caption " Go " gives "   Go"; a blank caption on button 3 gives "   Button #3".
    return trimmed.isEmpty() ? QStringLiteral("   Button #%1").arg(buttonNum) : QStringLiteral("   ") + trimmed;
}
