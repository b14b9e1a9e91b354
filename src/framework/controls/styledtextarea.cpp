/*
 * Paints a rich text area over a fainter, shifted copy of its shadowed characters. A text change
 * only marks the copy stale; the next paint, or another call of shadowDocument, rebuilds it.
 * Pastes and drops both end in insertFromMimeData: dropEvent first reads the drop into dropped_,
 * and the base class's drop then inserts from there.
 */
#include "framework/controls/styledtextarea.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/controls/longwordwrap.h"
#include "framework/controls/offlinetextdocument.h"
#include "framework/controls/pastedtext.h"
#include "framework/controls/textdrop.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {
// The colour a character is drawn in: an outlined one has no fill.
QColor inkOf(const QTextCharFormat& format)
{
    if (format.textOutline().style() != Qt::NoPen)
        return format.textOutline().color();
    return format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor(Qt::black);
}

// The format merged over one fragment of the copy. Characters without a shadow turn transparent
// instead of being removed, so the copy keeps the positions and line breaks of the text.
QTextCharFormat shadowFormat(const QTextCharFormat& format)
{
    QTextCharFormat shadow;
    // A merge changes only the properties that are set, so "no pen" is set explicitly; otherwise
    // an outlined character would keep its outline in the copy.
    shadow.setTextOutline(QPen(Qt::NoPen));
    if (!format.boolProperty(StyledTextArea::ShadowProperty)) {
        shadow.setForeground(QColor(Qt::transparent));
        return shadow;
    }
    QColor ink = inkOf(format);
    // Half of the ink's own alpha, rounded down: an opaque 255 becomes 127.
    ink.setAlpha(ink.alpha() / 2);
    shadow.setForeground(ink);
    return shadow;
}

// Whether any format the document holds is shadowed: a walk of its few
// formats spares a walk of all its text.
bool mayHaveShadow(const QTextDocument& text)
{
    const QList<QTextFormat> formats = text.allFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QTextFormat& format) { return format.boolProperty(StyledTextArea::ShadowProperty); });
}
}

StyledTextArea::StyledTextArea(QWidget* parent) : QTextEdit(parent)
{
    // What is pasted, dropped or shown here never loads what it names.
    setDocument(new OfflineTextDocument(this));
    LongWordWrap::keep(*this);
    const auto stale = [this] { shadowStale_ = true; };
    connect(this, &QTextEdit::textChanged, this, stale);
    // Connected after setDocument, because the signal must come from the document now in use, not
    // from the one it replaced.
    connect(document(), &QTextDocument::contentsChanged, this, stale);
}

// Defined here, where QMimeData and QTextDocument are complete types, as the unique_ptr members
// need in order to delete them.
StyledTextArea::~StyledTextArea() = default;

const QTextDocument* StyledTextArea::shadowDocument()
{
    if (shadowStale_)
        rebuildShadow();
    return shadow_.get();
}

void StyledTextArea::rebuildShadow()
{
    // Cleared even when no copy gets built, so a text without shadows is not searched again at
    // each paint.
    shadowStale_ = false;
    shadow_.reset();
    const QTextDocument& text = *document();
    if (!mayHaveShadow(text))
        return;
    // Taken from the area's own document, which stays unchanged below: merging formats can split
    // or join fragments in the copy. The positions hold in both, since a merge changes no text.
    std::vector<QTextFragment> fragments;
    bool any = false;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            fragments.push_back(it.fragment());
            any = any || it.fragment().charFormat().boolProperty(ShadowProperty);
        }
    }
    // The document's format list can still hold a format that no text uses, so the fragments
    // decide.
    if (!any)
        return;
    shadow_.reset(text.clone());
    QTextCursor cursor(shadow_.get());
    for (const QTextFragment& fragment : fragments) {
        // The first call sets the anchor, the second moves the caret: a fragment at 5 with length
        // 3 selects from 5 to 8, which is characters 5, 6 and 7.
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(shadowFormat(fragment.charFormat()));
    }
}

// Another program's clipboard or drag is told by its formats alone: what
// they hold is read when pasted or dropped.
bool StyledTextArea::canInsertFromMimeData(const QMimeData* source) const
{
    if (ClipboardFormats::waitsOnOwner(*source))
        return ClipboardFormats::mayOffer(*source, PastedText::formats(acceptRichText()));
    if (OtherProgramDrag::holds(*source))
        return OtherProgramDrag::offersAny(*source, PastedText::formats(acceptRichText()));
    return QTextEdit::canInsertFromMimeData(source);
}

void StyledTextArea::insertFromMimeData(const QMimeData* source)
{
    // dropped_ is set only while the base class carries out a drop; its text is then used in place
    // of the source. For a paste, a null result inserts nothing.
    if (dropped_)
        QTextEdit::insertFromMimeData(dropped_.get());
    else if (const std::unique_ptr<QMimeData> taken = PastedText::taken(source, acceptRichText()))
        QTextEdit::insertFromMimeData(taken.get());
}

void StyledTextArea::dropEvent(QDropEvent* event)
{
    // A drop that the area cannot take goes to the base class unread. When the read yields
    // nothing, TextDrop has already ignored the event and the base class must not see it.
    if (!isReadOnly() && event->mimeData() && canInsertFromMimeData(event->mimeData())) {
        dropped_ = TextDrop::read(*event, *this, acceptRichText());
        if (!dropped_)
            return;
    }
    QTextEdit::dropEvent(event);
    // Left in place, this text would be inserted by the next paste.
    dropped_.reset();
}

void StyledTextArea::paintEvent(QPaintEvent* event)
{
    if (const QTextDocument* shadow = shadowDocument()) {
        // The copy is laid out as the text is.
        auto* copy = const_cast<QTextDocument*>(shadow);
        // Font, margin and wrap mode are set only when they differ, because setting them makes the
        // copy lay itself out again.
        if (copy->defaultFont() != document()->defaultFont())
            copy->setDefaultFont(document()->defaultFont());
        if (copy->documentMargin() != document()->documentMargin())
            copy->setDocumentMargin(document()->documentMargin());
        copy->setPageSize(document()->pageSize());
        if (copy->defaultTextOption().wrapMode() != document()->defaultTextOption().wrapMode())
            copy->setDefaultTextOption(document()->defaultTextOption());
        QPainter painter(viewport());
        // Scrolled down by 100, the vertical origin is 2 - 100 = -98: a line at 100 in the
        // document is painted at 2, while the text itself stands at 0.
        const QPoint origin(ShadowOffset - horizontalScrollBar()->value(), ShadowOffset - verticalScrollBar()->value());
        painter.translate(origin);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout wants its clip in document coordinates, so the origin is taken off again:
        // with the origin at -98, an exposed top of 0 becomes 98.
        context.clip = QRectF(event->rect().translated(-origin));
        context.palette = palette();
        // What has no colour of its own is drawn in this palette colour, so it stays invisible in
        // the copy.
        context.palette.setColor(QPalette::Text, Qt::transparent);
        copy->documentLayout()->draw(&painter, context);
    }
    QTextEdit::paintEvent(event);
}
