// The game text field: Key Down scripts while it is read-only, and the entry
// that INPUT opens, whose text before EditFix cannot be changed.
#include "player/gamewindow.h"

#include "framework/cursorservices.h"
#include "model/rtfreader.h"
#include "model/rtfwriter.h"
#include "model/styledtextdocument.h"
#include "player/gametextfield.h"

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
    GameField->setSelection(-1, 0);
}

void GameWindow::BeginInput()
{
    GameField->setReadOnly(false);
    const int end = int(GameField->Text().size());
    GameField->setSelection(end, 0);
    EditFix = end;
    LastGoodEditableSelStart = EditFix;
    FieldGoodText = GameField->Text();
    FieldGoodStyl = styleData(*GameField);
    GameField->setFocus();
}

bool GameWindow::GameField_KeyDown(const QByteArray& key)
{
    if (GameField->isReadOnly()) {
        if (session_->state.card <= 0)
            return false;
        session_->state.KeyDownKey = key;
        return runEventScripts(2, 2);
    }
    const char code = key.isEmpty() ? 0 : key.at(0);
    if (code == kBackspace && GameField->SelStart() == EditFix && GameField->SelLength() == 0)
        return true;
    if (code != kReturn && code != kEnter)
        return false;

    const QString text = GameField->Text();
    GameField->setSelection(EditFix, int(text.size()) - EditFix);
    session_->state.InputInput = text.mid(EditFix).toUtf8();
    GameField->setSelection(int(text.size()), 0);
    GameField->textCursor().insertText(QStringLiteral("\n"));
    GameField->setReadOnly(true);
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
    if (GameField->isReadOnly() || restoringField_ || GameField->Text() != FieldGoodText)
        return;
    const int s = GameField->SelStart();
    const int l = GameField->SelLength();
    const int e = EditFix;
    if (s < e) {
        if (l > 0 && s + l > e)
            GameField->setSelection(e, l - (e - s));
        else
            GameField->setSelection(LastGoodEditableSelStart, 0);
    }
    LastGoodEditableSelStart = GameField->SelStart();
}

void GameWindow::GameField_TextChange()
{
    if (GameField->isReadOnly() || restoringField_)
        return;
    const QString text = GameField->Text();
    if (text.left(EditFix) == FieldGoodText.left(EditFix)) {
        FieldGoodText = text;
        FieldGoodStyl = styleData(*GameField);
        GameField_SelChange();
        return;
    }
    // The protected part changed: everything goes back as last accepted.
    restoringField_ = true;
    const auto restored = qScopeGuard([this] { restoringField_ = false; });
    const int scroll = GameField->ScrollPosition();
    StyledTextDocument::toDocument(RtfReader::read(FieldGoodStyl), *GameField->document());
    GameField->setSelection(LastGoodEditableSelStart, 0);
    GameField->setScrollPosition(scroll);
}

bool GameWindow::GameField_SelectAll()
{
    if (GameField->isReadOnly())
        return false;
    GameField->setSelection(EditFix, int(GameField->Text().size()) - EditFix);
    return true;
}
