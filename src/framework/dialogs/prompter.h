#pragma once

#include "framework/windows/window.h"

#include <QStringList>
#include <functional>
#include <optional>

class MenuBar;
class NumberField;
class QComboBox;
class QLabel;
class QPushButton;

// The prompt window: a message, and either a one-line answer field or a
// pop-up of choices, with OK and Cancel. Each question gets a new window.
class Prompter : public Window {
    Q_OBJECT
public:
    Prompter();

    // True once OK was pressed.
    bool didit = false;

    // Fills the window for a text answer: the default value wholly selected,
    // at most maximumLength typed characters (0: no limit), and the number
    // filter on when numbersOnly.
    void setupText(const QString& message, const QString& defaultValue, const QString& title,
                   int maximumLength, bool numbersOnly);
    // Fills the window for a choice, the row initialChoice (from 1; the first
    // below 1, the last beyond the end) selected.
    void setupChoice(const QString& message, const QString& title, const QStringList& choices,
                     int initialChoice);
    QString answerText() const;
    // The selected row, from 1 (0 when there are no rows).
    int answerChoice() const;

    // Shows a prompt modally; nothing when it was cancelled or closed.
    static std::optional<QString> askText(const QString& message, const QString& defaultValue,
                                          const QString& title, int maximumLength, bool numbersOnly);
    static std::optional<int> askChoice(const QString& message, const QString& title,
                                        const QStringList& choices, int initialChoice);

    // The menu bar that a prompt shows: the application's when unset; while a
    // game runs, the player installs its own choice (nullptr shows none). A
    // seam: the framework sits below the player that decides.
    static inline std::function<MenuBar*()> menuBarSource;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish(bool ok);

    QLabel* Prompt;
    NumberField* EditField1; // the typed answer
    QComboBox* PopupMenu1; // the answer among choices
    QPushButton* PushButton1; // OK
    QPushButton* PushButton2; // Cancel
    QLabel* Canvas1; // the icon
};
