#include "editor/card/cardtextarea.h"

#include "editor/card/styledselection.h"
#include "model/rtfreader.h"
#include "model/rtfwriter.h"
#include "model/styledtextdocument.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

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
    return source->hasFormat(MimeType) || StyledTextArea::canInsertFromMimeData(source);
}

void CardTextArea::insertFromMimeData(const QMimeData* source)
{
    StyledText text;
    if (source->hasFormat(MimeType)) {
        text = RtfReader::read(source->data(MimeType));
    } else if (source->hasHtml()) {
        text = StyledTextDocument::fromHtml(source->html(), StyledSelection(*this).style());
    } else {
        StyledTextArea::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    StyledTextDocument::insert(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}
