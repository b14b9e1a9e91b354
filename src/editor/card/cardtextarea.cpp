#include "editor/card/cardtextarea.h"

#include "editor/card/styledselection.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/files/regularfile.h"
#include "framework/controls/texteditcommands.h"
#include "framework/windows/menuhandlers.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>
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

// The files a drop carries; never their addresses as text.
QList<QUrl> droppedFiles(const QMimeData& data)
{
    QList<QUrl> files;
    if (!data.hasUrls())
        return files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    return files;
}

bool isRtfFile(const QUrl& file)
{
    return QFileInfo(file.toLocalFile()).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

// What a paste takes, best first: the card text's own form, copied files,
// RTF, HTML, plain text.
QList<PasteChoice::Kind> pastedKinds()
{
    const auto namesFiles = [](const QByteArray& list) {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        return !droppedFiles(data).isEmpty();
    };
    return {{{CardTextArea::MimeType}},
            {{QStringLiteral("text/uri-list")}, namesFiles},
            {rtfTypes(), RtfReader::isRtf},
            {{QStringLiteral("text/html")}},
            {{QStringLiteral("text/plain")}}};
}

// A regular file small enough to be read; a FIFO or a device is never opened.
bool isReadable(const QUrl& file)
{
    const QString path = file.toLocalFile();
    return RegularFile::isRegular(path) && QFileInfo(path).size() <= CardTextArea::MaxDroppedFileSize;
}

QString fileName(const QUrl& file)
{
    return QFileInfo(file.toLocalFile()).fileName();
}

bool isEmptyText(const StyledText& text)
{
    return text.isEmpty();
}

void insertAll(QTextCursor& cursor, const QList<StyledText>& texts)
{
    for (const StyledText& text : texts) {
        StyledTextDocument::insert(cursor, text);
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

qsizetype CardTextArea::storedSize(const QTextDocument& text)
{
    return RtfWriter::write(StyledTextDocument::fromDocument(text)).size();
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
    const qsizetype after = storedSize(text);
    bool stays = after <= MaxStoredSize || !text.isUndoAvailable();
    if (!stays) {
        text.undo();
        // A text too large already keeps an edit that makes it no larger.
        stays = after <= storedSize(text);
        if (stays)
            text.redo();
        else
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
    if (source->hasFormat(MimeType))
        return true;
    const QList<QUrl> files = droppedFiles(*source);
    if (!files.isEmpty())
        return std::any_of(files.begin(), files.end(), isRtfFile);
    return offersRtf(*source) || source->hasHtml() || source->hasText();
}

QList<StyledText> CardTextArea::textsOf(const QMimeData& source, const StyledTextStyle& landing)
{
    const QList<QUrl> files = droppedFiles(source);
    QList<StyledText> texts;
    if (source.hasFormat(MimeType))
        texts.append(RtfReader::read(source.data(MimeType)));
    else if (!files.isEmpty())
        texts = readFiles(files, landing);
    else if (const QByteArray rtf = offeredRtf(source); !rtf.isEmpty())
        texts.append(RtfReader::read(rtf, landing));
    else if (source.hasHtml())
        texts.append(StyledTextDocument::fromHtml(source.html(), landing));
    else if (source.hasText())
        texts.append(StyledText::fromPlainText(source.text(), landing));
    return texts;
}

void CardTextArea::insertFromMimeData(const QMimeData* source)
{
    QList<StyledText> texts;
    if (dropped_) {
        texts = *std::exchange(dropped_, std::nullopt);
    } else {
        const Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(*source, pastedKinds());
        if (!taken) {
            reportNotPasted(taken.problem());
            return;
        }
        if (*taken)
            texts = textsOf(**taken, StyledSelection(*this).style());
        if (std::all_of(texts.begin(), texts.end(), isEmptyText)) {
            // Copied files that could not be read were told already.
            if (!*taken || !(*taken)->hasUrls())
                reportNotPasted(PasteChoice::noText());
            return;
        }
        if (!fitsAfter([&texts](QTextCursor& cursor) { insertAll(cursor, texts); })) {
            refuse();
            return;
        }
    }
    // An empty text would still count as a change.
    texts.removeIf(isEmptyText);
    if (texts.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    insertAll(cursor, texts);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Dropped RTF files none of which can be read are refused here, since
// the text area's own drop would count as a change even when it adds nothing.
void CardTextArea::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QList<QUrl> files = data && !data->hasFormat(MimeType) ? droppedFiles(*data) : QList<QUrl>();
    QList<QUrl> rtfFiles;
    std::copy_if(files.begin(), files.end(), std::back_inserter(rtfFiles), isRtfFile);
    if (!rtfFiles.isEmpty() && std::none_of(rtfFiles.begin(), rtfFiles.end(), isReadable)) {
        // Copied, not moved: nothing was taken, so the dragging program keeps its files.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        QStringList names;
        std::transform(rtfFiles.begin(), rtfFiles.end(), std::back_inserter(names), fileName);
        reportUnread(names);
        return;
    }
    if (data && !isReadOnly() && canInsertFromMimeData(data)) {
        // Tried as the text area's own drop makes it: a move within the
        // text takes the selection away, then the texts land where dropped.
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        QList<StyledText> texts = textsOf(*data, StyledTextDocument::style(at.charFormat()));
        const bool moveWithin = event->dropAction() == Qt::MoveAction && event->source() == this;
        const bool fits = fitsAfter([&](QTextCursor& selection) {
            QTextCursor landing(selection.document());
            landing.setPosition(at.position());
            if (moveWithin)
                selection.removeSelectedText();
            insertAll(landing, texts);
        });
        if (!fits) {
            // Copied, not moved: the dragging program keeps its text. The
            // drop mark goes as when the drag leaves.
            event->setDropAction(Qt::CopyAction);
            event->accept();
            QDragLeaveEvent leave;
            StyledTextArea::dragLeaveEvent(&leave);
            refuse();
            return;
        }
        dropped_ = std::move(texts);
    }
    StyledTextArea::dropEvent(event);
    dropped_.reset();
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
            ceiling_ = storedSize(*document());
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

bool CardTextArea::fitsAfter(const std::function<void(QTextCursor&)>& edit) const
{
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    const QTextCursor own = textCursor();
    QTextCursor cursor(copy.get());
    cursor.setPosition(own.anchor());
    cursor.setPosition(own.position(), QTextCursor::KeepAnchor);
    edit(cursor);
    const qsizetype after = storedSize(*copy);
    // A text already too large may still shrink or stay as large.
    return after <= MaxStoredSize || after <= storedSize(*document());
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

QList<StyledText> CardTextArea::readFiles(const QList<QUrl>& files, const StyledTextStyle& landing)
{
    QList<StyledText> texts;
    QStringList unread;
    for (const QUrl& url : files) {
        if (!isRtfFile(url))
            continue;
        QFile file;
        QByteArray bytes;
        if (isReadable(url) && RegularFile::openForReading(file, url.toLocalFile()))
            bytes = file.read(MaxDroppedFileSize + 1);
        if (!file.isOpen() || file.error() != QFileDevice::NoError || bytes.size() > MaxDroppedFileSize) {
            unread.append(fileName(url));
            continue;
        }
        texts.append(RtfReader::read(bytes, landing));
    }
    reportUnread(unread);
    return texts;
}

// Told after the drop, so the dragging program is not kept waiting.
void CardTextArea::reportUnread(const QStringList& names)
{
    for (const QString& name : names) {
        QMetaObject::invokeMethod(
            this,
            [name] {
                Framework::guard([&] {
                    DialogTools::FatalVerbose(
                        QStringLiteral("The file \u201C%1\u201D could not be read.").arg(name),
                        QStringLiteral("Only a regular RTF file of at most 16 MB can be dropped into the card text."));
                });
            },
            Qt::QueuedConnection);
    }
}

// Told after the paste, as the refusals are.
void CardTextArea::reportNotPasted(const ProblemReport& problem)
{
    QMetaObject::invokeMethod(
        this, [problem] { Framework::guard([&] { DialogTools::FatalVerbose(problem.message, problem.explanation); }); },
        Qt::QueuedConnection);
}
