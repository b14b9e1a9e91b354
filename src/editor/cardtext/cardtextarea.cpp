#include "editor/cardtext/cardtextarea.h"

#include "editor/cardtext/cardtextfiles.h"
#include "editor/cardtext/styledselection.h"
#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/files/droppedfiles.h"
#include "framework/graphics/fontfamilies.h"
#include "framework/controls/texteditcommands.h"
#include "framework/windows/menuhandlers.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The types under which other programs offer RTF.
const QStringList& rtfTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

// The RTF another program offers; empty when it offers none.
QByteArray offeredRtf(const QMimeData& data)
{
    for (const QString& type : rtfTypes()) {
        if (!data.hasFormat(type))
            continue;
        const QByteArray bytes = data.data(type);
        if (RtfReader::isRtf(bytes))
            return bytes;
    }
    return {};
}

bool offersRtf(const QMimeData& data)
{
    for (const QString& type : rtfTypes()) {
        if (data.hasFormat(type))
            return true;
    }
    return false;
}

// What a paste takes, best first: the card text's own form, copied files,
// RTF, HTML, plain text.
QList<PasteChoice::Kind> pastedKinds()
{
    return {{{CardTextArea::MimeType}},
            {{QStringLiteral("text/uri-list")}, DroppedFiles::anyIn},
            {rtfTypes(), RtfReader::isRtf},
            {{QStringLiteral("text/html")}},
            {{QStringLiteral("text/plain")}}};
}

QStringList pastedFormats()
{
    QStringList formats;
    for (const PasteChoice::Kind& kind : pastedKinds())
        formats += kind.formats;
    return formats;
}

// Files are read, never taken: a drag of files is answered as a copy, so the
// dragging program keeps them, also when Shift asks to move them. Another
// program's drag on the X server is answered so already (OtherProgramDrag),
// and its list is not read before the drop.
void answerFilesAsCopy(QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    if (!event.isAccepted() || !data || OtherProgramDrag::holds(*data) || data->hasFormat(CardTextArea::MimeType))
        return;
    if (DroppedFiles::any(*data))
        event.setDropAction(Qt::CopyAction);
}

// At least the size of the stored form of the plain text, counted no
// further than past cap: each character the stored form keeps takes a byte
// of it or more.
qsizetype storedAtLeast(const QString& text, qsizetype cap)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size() && size <= cap; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0x20 && unit != 0x7F)
            ++size;
    }
    return size;
}

bool isEmptyText(const StyledText& text)
{
    return text.isEmpty();
}

void insertAll(QTextCursor& cursor, const QList<StyledText>& texts, FontFamilies& families)
{
    for (const StyledText& text : texts) {
        StyledTextDocument::insert(cursor, text, families);
        cursor.clearSelection();
    }
}

// What a key types, as the text area's own key handling takes it: a
// paragraph or line break, or printable text; nothing for any other key.
std::optional<QString> typedBy(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::InsertParagraphSeparator))
        return QString(QChar::ParagraphSeparator);
    if (event.matches(QKeySequence::InsertLineSeparator))
        return QString(QChar::LineSeparator);
    const QString text = event.text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t'))
        return text;
    return std::nullopt;
}

bool breaksRun(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
        || c == QChar::ObjectReplacementCharacter;
}

// Whether text typed at the cursor joins the run of the character beside
// it, so that it adds only its own characters to the stored form.
bool joinsRun(const QTextCursor& cursor, const QString& typed, bool overwriting)
{
    if (cursor.hasSelection() || overwriting || cursor.block().length() <= 1
        || std::any_of(typed.begin(), typed.end(), breaksRun))
        return false;
    QTextCursor beside(cursor.document());
    beside.setPosition(cursor.position());
    return beside.charFormat() == cursor.charFormat();
}

}  // namespace

const QString CardTextArea::MimeType = QStringLiteral("application/x-viririv-card-text");

CardTextArea::CardTextArea(QWidget* parent) : StyledTextArea(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this] { ceiling_.reset(); });
    TextEditCommands::bind(this);
    MenuHandlers::setEnablingHandler(this, [this] {
        if (hasFocus())
            TextEditCommands::enable(*this);
    });
}

qsizetype CardTextArea::storedSize(const QTextDocument& text, qsizetype cap)
{
    return RtfWriter::size(StyledTextDocument::fromDocument(text), cap);
}

bool CardTextArea::editWithin(const std::function<void()>& edit)
{
    QTextDocument& text = *document();
    const int steps = text.availableUndoSteps();
    // Told only once the step stays.
    QSignalBlocker quiet(this);
    QTextCursor step(&text);
    step.beginEditBlock();
    edit();
    step.endEditBlock();
    if (text.availableUndoSteps() == steps)
        return true;
    bool stays = storedSize(text, MaxStoredSize) <= MaxStoredSize || !text.isUndoAvailable();
    if (!stays) {
        text.undo();
        // A text too large already keeps an edit that makes it no larger.
        const qsizetype before = storedSize(text);
        if (before > MaxStoredSize) {
            text.redo();
            stays = storedSize(text, before) <= before;
            if (!stays)
                text.undo();
        }
        if (!stays)
            text.clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    quiet.unblock();
    if (!stays) {
        refuse();
        return false;
    }
    emit textChanged();
    return true;
}

QMimeData* CardTextArea::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(cursor.selection().toPlainText());
    data->setData(MimeType, RtfWriter::write(StyledTextDocument::fromSelection(cursor)));
    return data;
}

bool CardTextArea::canInsertFromMimeData(const QMimeData* source) const
{
    // Another program's clipboard or drag is told by its formats alone:
    // what they hold is read when pasted or dropped.
    if (ClipboardFormats::waitsOnOwner(*source))
        return ClipboardFormats::mayOffer(*source, pastedFormats());
    if (OtherProgramDrag::holds(*source))
        return OtherProgramDrag::offersAny(*source, pastedFormats());
    if (source->hasFormat(MimeType))
        return true;
    // Other files than RTF are refused in words of their own.
    if (DroppedFiles::any(*source))
        return true;
    return offersRtf(*source) || source->hasHtml() || source->hasText();
}

CardTextArea::Brought CardTextArea::textsOf(const QMimeData& source, const StyledTextStyle& landing)
{
    Brought brought;
    QList<StyledText>& texts = brought.texts;
    if (source.hasFormat(MimeType)) {
        texts.append(RtfReader::read(source.data(MimeType)));
    } else if (DroppedFiles::any(source)) {
        texts = readFiles(source, landing);
        brought.told = true;
    } else if (const QByteArray rtf = offeredRtf(source); !rtf.isEmpty()) {
        texts.append(RtfReader::read(rtf, landing));
    } else if (source.hasHtml()) {
        texts.append(StyledTextDocument::fromHtml(source.html(), landing));
    } else if (source.hasText()) {
        const QString text = source.text();
        // Text that could never be stored is refused before it is laid out.
        if (const qsizetype room = this->room(); storedAtLeast(text, room) > room) {
            refuse();
            brought.told = true;
        } else {
            texts.append(StyledText::fromPlainText(text, landing));
        }
    }
    return brought;
}

CardTextArea::Brought CardTextArea::droppedBy(const QMimeData& source, const StyledTextStyle& landing)
{
    if (!OtherProgramDrag::holds(source))
        return textsOf(source, landing);
    const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(source, pastedKinds());
    if (!taken) {
        tell(taken.problem());
        return {{}, true};
    }
    Brought brought = *taken ? textsOf(**taken, landing) : Brought{};
    if (!brought.told && std::all_of(brought.texts.begin(), brought.texts.end(), isEmptyText)) {
        tell(PasteChoice::noText(PasteChoice::Action::Drop));
        brought = {{}, true};
    }
    return brought;
}

qsizetype CardTextArea::room() const
{
    // Each character takes at least a byte of the stored form: past this
    // many the text could never be stored, nor shrink one already too large.
    return qMax<qsizetype>(MaxStoredSize, storedSize(*document()));
}

void CardTextArea::insertFromMimeData(const QMimeData* source)
{
    QList<StyledText> texts;
    // Each font name is looked up once, for the check and for the text.
    FontFamilies families;
    if (dropped_) {
        texts = std::move(dropped_->texts);
        families = std::move(dropped_->families);
        dropped_.reset();
    } else {
        const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(*source, pastedKinds());
        if (!taken) {
            tell(taken.problem());
            return;
        }
        Brought brought;
        if (*taken)
            brought = textsOf(**taken, StyledSelection(*this).style());
        texts = std::move(brought.texts);
        if (std::all_of(texts.begin(), texts.end(), isEmptyText)) {
            if (!brought.told)
                tell(PasteChoice::noText());
            return;
        }
        if (neverFit(texts) || !fitsAfter([&](QTextCursor& cursor) { insertAll(cursor, texts, families); })) {
            refuse();
            return;
        }
    }
    // An empty text would still count as a change.
    texts.removeIf(isEmptyText);
    if (texts.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    insertAll(cursor, texts, families);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CardTextArea::dragEnterEvent(QDragEnterEvent* event)
{
    StyledTextArea::dragEnterEvent(event);
    answerFilesAsCopy(*event);
}

void CardTextArea::dragMoveEvent(QDragMoveEvent* event)
{
    StyledTextArea::dragMoveEvent(event);
    answerFilesAsCopy(*event);
}

// A drop that lands nothing (no text, or none that could be stored) is
// refused here, since the text area's own drop would accept it, and count
// as a change, even when it adds nothing.
void CardTextArea::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && !isReadOnly() && canInsertFromMimeData(data)) {
        // Tried as the text area's own drop makes it: a move within the
        // text takes the selection away, then the texts land where dropped.
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        Brought brought = droppedBy(*data, StyledTextDocument::style(at.charFormat()));
        QList<StyledText>& texts = brought.texts;
        texts.removeIf(isEmptyText);
        const bool moveWithin = event->dropAction() == Qt::MoveAction && event->source() == this;
        FontFamilies families;
        const bool fits = texts.isEmpty() || (!neverFit(texts) && fitsAfter([&](QTextCursor& selection) {
            QTextCursor landing(selection.document());
            landing.setPosition(at.position());
            if (moveWithin)
                selection.removeSelectedText();
            insertAll(landing, texts, families);
        }));
        if (texts.isEmpty() || !fits) {
            // Not accepted: the dragging program keeps what it has. The drop
            // mark goes as when the drag leaves.
            event->ignore();
            QDragLeaveEvent leave;
            StyledTextArea::dragLeaveEvent(&leave);
            if (!fits)
                refuse();
            return;
        }
        dropped_ = Dropped{std::move(texts), std::move(families)};
    }
    // Read already: the styled area's own reading is passed over.
    QTextEdit::dropEvent(event);
    dropped_.reset();
    answerFilesAsCopy(*event);
}

void CardTextArea::keyPressEvent(QKeyEvent* event)
{
    const bool repeated = repeats(*event);
    if (!repeated)
        toldSinceKeyDown_ = false;
    const QScopedValueRollback<bool> repeating(repeatingKey_, repeated);
    const std::optional<QString> typed = typedBy(*event);
    if (!typed || isReadOnly()) {
        StyledTextArea::keyPressEvent(event);
        return;
    }
    if (!fitsTyped(*typed)) {
        event->accept();
        refuse();
        return;
    }
    const std::optional<qsizetype> ceiling = ceiling_;
    const int before = document()->characterCount();
    StyledTextArea::keyPressEvent(event);
    if (ceiling && document()->characterCount() == before + typed->size())
        ceiling_ = ceiling;
}

void CardTextArea::keyReleaseEvent(QKeyEvent* event)
{
    released_ = {event->key(), event->timestamp()};
    StyledTextArea::keyReleaseEvent(event);
}

// X11 sends each repeat of a held key as a release and a press of the same
// moment; Qt marks them only when it has read both at once.
bool CardTextArea::repeats(const QKeyEvent& press) const
{
    return press.isAutoRepeat()
        || (press.timestamp() != 0 && released_ == std::pair<int, quint64>(press.key(), press.timestamp()));
}

void CardTextArea::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !isReadOnly() && !fitsTyped(event->commitString())) {
        // The composition ends, typing nothing.
        event->setCommitString(QString());
        refuse();
    }
    StyledTextArea::inputMethodEvent(event);
}

// Typing that joins the run beside the cursor is counted against the last
// measured size; the text is measured again only when that count comes near
// the limit. Other typing is tried on a copy.
bool CardTextArea::fitsTyped(const QString& typed)
{
    const QTextCursor cursor = textCursor();
    if (joinsRun(cursor, typed, overwriteMode())) {
        if (!ceiling_)
            ceiling_ = storedSize(*document(), MaxStoredSize);
        const qsizetype after = *ceiling_ + RtfWriter::escapedSize(typed);
        if (after <= MaxStoredSize) {
            ceiling_ = after;
            return true;
        }
    }
    ceiling_.reset();
    const QTextCharFormat format = cursor.charFormat();
    const bool overwriting = overwriteMode();
    return fitsAfter([&](QTextCursor& copy) {
        if (overwriting && !copy.hasSelection() && !copy.atBlockEnd())
            copy.deleteChar();
        if (typed == QString(QChar::ParagraphSeparator))
            copy.insertBlock(copy.blockFormat(), format);
        else
            copy.insertText(typed, format);
    });
}

bool CardTextArea::neverFit(const QList<StyledText>& texts) const
{
    const qsizetype least = RtfWriter::leastSize(texts, MaxStoredSize);
    return least > MaxStoredSize && least > storedSize(*document(), least);
}

bool CardTextArea::fitsAfter(const std::function<void(QTextCursor&)>& edit) const
{
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    const QTextCursor own = textCursor();
    QTextCursor cursor(copy.get());
    cursor.setPosition(own.anchor());
    cursor.setPosition(own.position(), QTextCursor::KeepAnchor);
    edit(cursor);
    if (storedSize(*copy, MaxStoredSize) <= MaxStoredSize)
        return true;
    // A text already too large may still shrink or stay as large.
    const qsizetype before = storedSize(*document());
    return before > MaxStoredSize && storedSize(*copy, before) <= before;
}

void CardTextArea::refuse()
{
    if (telling_ || (repeatingKey_ && toldSinceKeyDown_)) {
        DialogTools::Beep();
        return;
    }
    telling_ = true;
    toldSinceKeyDown_ = true;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<CardTextArea>(this)] {
            // The message may be up for a while; the area may go meanwhile.
            emit self->tooLong();
            if (self)
                self->telling_ = false;
        },
        Qt::QueuedConnection);
}

QList<StyledText> CardTextArea::readFiles(const QMimeData& source, const StyledTextStyle& landing)
{
    CardTextFiles::Read read = CardTextFiles::read(source, landing, room());
    if (read.tooLong)
        refuse();
    else if (read.refused.found())
        tell(read.refused);
    return std::move(read.texts);
}

// Told after the drop or paste, so that a dragging program is not kept
// waiting; while a message waits or shows, another only sounds, so that no
// message is opened inside another's loop.
void CardTextArea::tell(const ProblemReport& problem)
{
    if (telling_) {
        DialogTools::Beep();
        return;
    }
    telling_ = true;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<CardTextArea>(this), problem] {
            Framework::guard([&] { DialogTools::FatalVerbose(problem.message, problem.explanation); });
            if (self)
                self->telling_ = false;
        },
        Qt::QueuedConnection);
}
