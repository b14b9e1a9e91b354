/*
 * Sets up a push button that does not act as a dialog's default, and copies a QVButton's state,
 * caption and text style onto it.
 */
#include "editor/gamebutton.h"

#include "model/qvbutton.h"

GameButton::GameButton(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setObjectName(QStringLiteral("GameButton"));
    setAutoDefault(false);
    setDefault(false);
}

void GameButton::PosessPushButton(const QVButton& button, bool editing)
{
    if (editing) {
        setEnabled(true);
    } else {
        setEnabled(button.Enabled);
        setVisible(button.Caption.isEmpty() || button.Caption == QLatin1String(" ") ? false : button.Visible);
    }
    // Starting from the current font keeps its family and size.
    QFont style = font();
    style.setBold(button.Bold);
    style.setItalic(button.Italic);
    style.setUnderline(button.Underline);
    setFont(style);
    setText(button.Caption);
}
