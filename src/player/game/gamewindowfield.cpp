// The game text field: Key Down scripts while it is read-only, and the entry
// that INPUT opens, whose text before editFix_ cannot be changed.
#include "player/game/gamewindow.h"

#include "framework/core/cursorservices.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"
#include "player/game/gametextfield.h"

#include <QScopeGuard>
#include <QTextCursor>

namespace {

constexpr int kInputEvent = 14;
constexpr char kBackspace = 8;
constexpr char kReturn = 13;
constexpr char kEnter = 3;

// The field's text with its styles, as the field keeps it to put it back.
QByteArray styleData(const GameTextField& field)
{
    return RtfWriter::write(StyledTextDocument::fromDocument(*field.document()));
}

} // namespace

void GameWindow::GameField_Open()
{
    gameField_->setSelection(-1, 0);
}

void GameWindow::BeginInput()
{
    gameField_->setReadOnly(false);
    // Moved as PRINT moves, so that the entry takes the style set at the end.
    FieldMoveToEnd();
    entryStyle_ = gameField_->currentCharFormat();
    const int end = int(gameField_->Text().size());
    editFix_ = end;
    lastGoodEditableSelStart_ = editFix_;
    fieldGoodText_ = gameField_->Text();
    FieldGoodStyl = styleData(*gameField_);
    gameField_->setFocus();
}

bool GameWindow::GameField_KeyDown(const QByteArray& key)
{
    if (gameField_->isReadOnly()) {
        if (session_->state.card <= 0)
            return false;
        session_->state.KeyDownKey = key;
        return runEventScripts(2, 2);
    }
    const char code = key.isEmpty() ? 0 : key.at(0);
    if (code == kBackspace && gameField_->SelStart() == editFix_ && gameField_->SelLength() == 0)
        return true;
    if (code != kReturn && code != kEnter)
        return false;

    const QString text = gameField_->Text();
    gameField_->setSelection(editFix_, int(text.size()) - editFix_);
    session_->state.InputInput = text.mid(editFix_).toUtf8();
    gameField_->setSelection(int(text.size()), 0);
    keepEntryStyle();
    gameField_->textCursor().insertText(QStringLiteral("\n"));
    gameField_->setReadOnly(true);
    const QVCardPtr shown = CurrentCard();
    session_->ExecuteScript(shown ? shown->CompiledScripts[kInputEvent] : 0, CardLocation(session_->state.card, kInputEvent),
                  nullptr);
    // No global script: the game has no global Input event.
    return true;
}

void GameWindow::GameField_SelChange()
{
    const CursorServices::ModalScope waitCursorOff;
    // A change of the text moves the selection before its own check: the
    // selection of a text not yet accepted is not remembered.
    if (gameField_->isReadOnly() || restoringField_ || gameField_->Text() != fieldGoodText_)
        return;
    const int s = gameField_->SelStart();
    const int l = gameField_->SelLength();
    const int e = editFix_;
    if (s < e) {
        if (l > 0 && s + l > e)
            gameField_->setSelection(e, l - (e - s));
        else
            gameField_->setSelection(lastGoodEditableSelStart_, 0);
    }
    lastGoodEditableSelStart_ = gameField_->SelStart();
    keepEntryStyle();
}

void GameWindow::keepEntryStyle()
{
    if (!gameField_->isReadOnly() && gameField_->SelLength() == 0 && gameField_->SelStart() == editFix_)
        gameField_->setCurrentCharFormat(entryStyle_);
}

void GameWindow::GameField_TextChange()
{
    if (gameField_->isReadOnly() || restoringField_)
        return;
    const QString text = gameField_->Text();
    if (text.left(editFix_) == fieldGoodText_.left(editFix_)) {
        fieldGoodText_ = text;
        FieldGoodStyl = styleData(*gameField_);
        GameField_SelChange();
        return;
    }
    // The protected part changed: everything goes back as last accepted.
    restoringField_ = true;
    const auto restored = qScopeGuard([this] { restoringField_ = false; });
    const int scroll = gameField_->ScrollPosition();
    StyledTextDocument::toDocument(RtfReader::read(FieldGoodStyl), *gameField_->document());
    gameField_->setSelection(lastGoodEditableSelStart_, 0);
    keepEntryStyle();
    gameField_->setScrollPosition(scroll);
}

bool GameWindow::GameField_SelectAll()
{
    if (gameField_->isReadOnly())
        return false;
    gameField_->setSelection(editFix_, int(gameField_->Text().size()) - editFix_);
    return true;
}
