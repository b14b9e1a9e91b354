#include "editor/card/cardtextarea.h"

#include "editor/card/styledselection.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/files/regularfile.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "model/project/styledtextdocument.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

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

}  // namespace

const QString CardTextArea::MimeType = QStringLiteral("application/x-viririv-card-text");

CardTextArea::CardTextArea(QWidget* parent) : StyledTextArea(parent) {}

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

void CardTextArea::insertFromMimeData(const QMimeData* source)
{
    const StyledTextStyle landing = StyledSelection(*this).style();
    const QList<QUrl> files = droppedFiles(*source);
    QList<StyledText> texts;
    if (source->hasFormat(MimeType))
        texts.append(RtfReader::read(source->data(MimeType)));
    else if (!files.isEmpty())
        texts = readFiles(files, landing);
    else if (const QByteArray rtf = offeredRtf(*source); !rtf.isEmpty())
        texts.append(RtfReader::read(rtf, landing));
    else if (source->hasHtml())
        texts.append(StyledTextDocument::fromHtml(source->html(), landing));
    else if (source->hasText())
        texts.append(StyledText::fromPlainText(source->text(), landing));
    if (texts.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    for (const StyledText& text : texts) {
        StyledTextDocument::insert(cursor, text);
        cursor.clearSelection();
    }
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
        event->acceptProposedAction();
        QStringList names;
        std::transform(rtfFiles.begin(), rtfFiles.end(), std::back_inserter(names), fileName);
        reportUnread(names);
        return;
    }
    StyledTextArea::dropEvent(event);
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
