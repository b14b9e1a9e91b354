// The game text field and card button commands that the interpreter asks of the game window.
#include "player/game/gamewindow.h"

#include "framework/graphics/fontmapper.h"
#include "model/project/styledtextdocument.h"
#include "player/game/gametextfield.h"

#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

// Button n from 1, or none outside the window's buttons.
QPushButton* buttonAt(const std::array<QPushButton*, GameWindow::ButtonCount>& buttons, int32_t n)
{
    return n >= 1 && n <= GameWindow::ButtonCount ? buttons[size_t(n - 1)] : nullptr;
}

} // namespace

void GameWindow::mergeFieldFormat(const QTextCharFormat& format)
{
    // Without a selection this sets the style of what is inserted next.
    gameField_->mergeCurrentCharFormat(format);
    if (!gameField_->isReadOnly())
        entryStyle_.merge(format);
}

void GameWindow::ClearField()
{
    gameField_->setText(QString());
}

void GameWindow::FieldMoveToEnd()
{
    QTextCursor cursor = gameField_->textCursor();
    // An insertion point already at the end keeps the style set for it.
    if (cursor.hasSelection() || !cursor.atEnd()) {
        cursor.movePosition(QTextCursor::End);
        gameField_->setTextCursor(cursor);
    }
}

void GameWindow::FieldInsert(const QString& text)
{
    // CR is a line end in the field. As in any text area, what is inserted
    // at the insertion point stays in sight; the field shows no scroll bar.
    gameField_->insertPlainText(text);
    gameField_->ensureCursorVisible();
}

void GameWindow::SetFieldColor(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFieldFormat(format);
}

void GameWindow::SetFieldFont(const QString& font)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{FontMapper::family(font)});
    mergeFieldFormat(format);
}

void GameWindow::SetFieldSize(float points)
{
    // Sizes of 0 or less leave the size as it is.
    if (!(points > 0))
        return;
    QTextCharFormat format;
    StyledTextDocument::setSize(format, points);
    mergeFieldFormat(format);
}

void GameWindow::SetFieldStyle(GameScreen::FieldStyle style, bool on)
{
    QTextCharFormat format;
    switch (style) {
    case GameScreen::FieldStyle::Bold: format.setFontWeight(on ? QFont::Bold : QFont::Normal); break;
    case GameScreen::FieldStyle::Italic: format.setFontItalic(on); break;
    case GameScreen::FieldStyle::Underline: format.setFontUnderline(on); break;
    case GameScreen::FieldStyle::Condense:
        // Condensed text stands one pixel closer per character.
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(on ? -1 : 0);
        break;
    }
    mergeFieldFormat(format);
}

int32_t GameWindow::CardButtonCount() const
{
    const QVCardPtr shown = CurrentCard();
    return shown ? shown->NumButtons : 0;
}

void GameWindow::PushButton(int32_t button)
{
    // As a click: the button's action runs before this returns.
    if (QPushButton* push = buttonAt(gameButton_, button))
        push->click();
}

void GameWindow::SetButtonCaption(int32_t button, const QString& caption)
{
    QPushButton* push = buttonAt(gameButton_, button);
    if (!push)
        return;
    // An ampersand is shown, not taken as a shortcut mark.
    QString shown = caption;
    push->setText(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
}

void GameWindow::SetButtonFlag(int32_t button, GameScreen::ButtonFlag flag, bool on)
{
    QPushButton* found = buttonAt(gameButton_, button);
    if (!found)
        return;
    QPushButton& push = *found;
    QFont font = push.font();
    switch (flag) {
    case GameScreen::ButtonFlag::Visible: push.setVisible(on); return;
    case GameScreen::ButtonFlag::Enabled: push.setEnabled(on); return;
    case GameScreen::ButtonFlag::Bold: font.setBold(on); break;
    case GameScreen::ButtonFlag::Italic: font.setItalic(on); break;
    case GameScreen::ButtonFlag::Underline: font.setUnderline(on); break;
    }
    push.setFont(font);
}

void GameWindow::OpenInput()
{
    BeginInput();
}
