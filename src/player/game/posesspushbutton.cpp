#include "player/game/posesspushbutton.h"

#include "model/project/qvbutton.h"

#include <QPushButton>

void PosessPushButton(const QVButton& button, QPushButton& push, bool editing)
{
    if (editing) {
        push.setEnabled(true);
    } else {
        push.setEnabled(button.Enabled);
        const bool blank = button.Caption.isEmpty() || button.Caption == QLatin1String(" ");
        push.setVisible(!blank && button.Visible);
    }
    QFont font = push.font();
    font.setBold(button.Bold);
    font.setUnderline(button.Underline);
    font.setItalic(button.Italic);
    push.setFont(font);
    // An ampersand is shown, not taken as a shortcut mark.
    QString caption = button.Caption;
    push.setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
}
