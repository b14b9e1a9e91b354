#include "media/sprites/spritebrowser.h"

#include "editor/card/darkhighlightcolor.h"
#include "framework/core/cursorservices.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/numbers.h"
#include "media/sprites/truncstring.h"
#include "model/project/projectdocument.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MinimumCell = 68;

QFont nameFont()
{
    return FontMapper::font(QStringLiteral("Geneva"), 10);
}

} // namespace

SpriteBrowser::SpriteBrowser(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

const OneBasedList<QVSpritePtr>* SpriteBrowser::sprites() const
{
    const ProjectPtr project = document_ ? document_->project() : nullptr;
    return project ? &project->Sprites : nullptr;
}

int SpriteBrowser::spriteCount() const
{
    const OneBasedList<QVSpritePtr>* list = sprites();
    return list ? list->count() : 0;
}

void SpriteBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!xGood)
        Event_Open();
}

void SpriteBrowser::Event_Open()
{
    emit Open();
    // Without its scroll bar the browser stays without layout.
    if (!myBar)
        return;
    dbltime = QApplication::doubleClickInterval();
    selected = -1;
    computeSide();
    oldw = width();
    oldh = height();
    scrap = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32);
    xGood = true;
    SetupScrollBar();
    Draw();
}

void SpriteBrowser::computeSide()
{
    const int columns = std::max(1, width() / MinimumCell);
    wh = int(std::floor(double(width()) / columns) - 10);
}

int SpriteBrowser::SpritesPerRow() const
{
    return std::max(1, width() / (wh + 10));
}

int SpriteBrowser::SpritesPerColumn() const
{
    return height() / (wh + 25) + 1;
}

int SpriteBrowser::TotalRows() const
{
    const int perRow = SpritesPerRow();
    return (spriteCount() + perRow - 1) / perRow + 1;
}

void SpriteBrowser::SetupScrollBar()
{
    if (!myBar)
        return;
    CursorServices::ModalScope noWaitCursor;
    myBar->setMaximum(std::max(TotalRows() - SpritesPerColumn(), 0));
    myBar->setPageStep(SpritesPerColumn());
}

QString SpriteBrowser::SelectedName() const
{
    const OneBasedList<QVSpritePtr>* list = sprites();
    if (!list || selected < 0 || selected >= list->count())
        return {};
    return QString::fromUtf8((*list)[selected + 1]->Name);
}

void SpriteBrowser::select(int32_t index)
{
    selected = index;
    Draw();
    emit SelectionChanged();
}

const QImage& SpriteBrowser::prepared(const QVSpritePtr& sprite)
{
    Thumbnail& entry = thumbnails_[sprite.get()];
    const bool current = !entry.sprite.expired() && entry.sprite.lock() == sprite
        && entry.picture == sprite->MyPicture.get() && entry.mask == sprite->MyMask.get() && !entry.image.isNull();
    if (current)
        return entry.image;
    if (!sprite->MyPicture) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        entry = {sprite, nullptr, sprite->MyMask.get(), nothing};
        return entry.image;
    }
    // Scaled to fit the box with the picture's proportions, small ones enlarged.
    const Picture& picture = *sprite->MyPicture;
    const double scale = std::min(double(wh) / picture.Width(), double(wh) / picture.Height());
    const int width = std::max(Numbers::toInt32(picture.Width() * scale), 1);
    const int height = std::max(Numbers::toInt32(picture.Height() * scale), 1);
    Picture composed(picture.image());
    composed.setMask(sprite->MyMask);
    entry = {sprite, sprite->MyPicture.get(), sprite->MyMask.get(),
             composed.composited().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    return entry.image;
}

const SpriteBrowser::Thumbnail* SpriteBrowser::drawnThumbnail(const QVSpritePtr& sprite) const
{
    const auto found = thumbnails_.find(sprite.get());
    if (found == thumbnails_.end() || found->second.sprite.lock() != sprite
        || found->second.picture != sprite->MyPicture.get() || found->second.mask != sprite->MyMask.get())
        return nullptr;
    return &found->second;
}

QImage SpriteBrowser::thumbnail(const QVSpritePtr& sprite) const
{
    const Thumbnail* drawn = drawnThumbnail(sprite);
    return drawn ? drawn->image : QImage();
}

void SpriteBrowser::Draw()
{
    if (!xGood)
        return;
    render();
    update();
}

void SpriteBrowser::render()
{
    CursorServices::ModalScope noWaitCursor;
    // The range first: a bar whose value falls outside it moves toprow through its owner.
    SetupScrollBar();
    // A selection past the end of the list (the last sprite removed) moves
    // to the new last sprite, or to none.
    const int count = spriteCount();
    const bool moved = selected >= count;
    if (moved)
        selected = count - 1;
    const int pitch = wh + 25;
    const int W = width();
    const int H = height();
    scrap.fill(Qt::white);
    for (auto it = thumbnails_.begin(); it != thumbnails_.end();)
        it = it->second.sprite.expired() ? thumbnails_.erase(it) : std::next(it);
    if (count > 0) {
        QPainter painter(&scrap);
        painter.setFont(nameFont());
        const QFontMetrics metrics(painter.font());
        const QColor highlight = DarkHighlightColor();
        int left = 0;
        int top = 0;
        for (int i = SpritesPerRow() * toprow; i <= count - 1; ++i) {
            const QVSpritePtr sprite = (*sprites())[i + 1];
            const QImage& image = prepared(sprite);
            if (i == selected)
                painter.fillRect(left, top, wh + 10, wh + 25, highlight);
            painter.drawImage(int(left + (wh - image.width()) / 2.0 + 5), int(top + (wh - image.height()) / 2.0 + 5),
                              image);
            const QString name =
                TruncString::TruncString(QString::fromUtf8(sprite->Name), wh + 5, true, QStringLiteral("Geneva"), 10);
            painter.setPen(i == selected ? Qt::white : Qt::black);
            const int sw = metrics.horizontalAdvance(name);
            painter.drawText(int(left + wh / 2.0 - sw / 2.0 + 5), top + wh + 18, name);
            left += wh + 10;
            if (W < left + wh + 10) {
                left = 0;
                top += pitch;
            }
            if (top >= H)
                break;
        }
    }
    if (moved)
        emit SelectionChanged();
}

void SpriteBrowser::paintEvent(QPaintEvent*)
{
    if (width() != oldw || height() != oldh) {
        oldw = width();
        oldh = height();
        const int before = wh;
        computeSide();
        if (wh != before)
            thumbnails_.clear();
        scrap = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32);
        SetupScrollBar();
        if (xGood)
            render();
    }
    if (xGood) {
        QPainter painter(this);
        painter.drawImage(0, 0, scrap);
    }
}

void SpriteBrowser::DetectSelection(int x, int y, bool mouseDown, qint64 ticks)
{
    CursorServices::ModalScope noWaitCursor;
    const int count = spriteCount();
    const int pitch = wh + 25;
    int left = 0;
    int top = 0;
    for (int i = SpritesPerRow() * toprow;; ++i) {
        if (i > count - 1) {
            if (selected != -1)
                select(-1);
            return;
        }
        if (!drawnThumbnail((*sprites())[i + 1]))
            return;
        if (left < x && x < left + wh + 10 && top < y && y < top + wh + 25) {
            if (i != selected) {
                select(i);
            } else if (mouseDown && lastclick && ticks - *lastclick <= dbltime) {
                emit DoubleClicked();
                lastclick.reset();
            }
            return;
        }
        left += wh + 10;
        if (width() < left + wh + 10) {
            left = 0;
            top += pitch;
        }
    }
}

void SpriteBrowser::mousePressEvent(QMouseEvent* event)
{
    if (!xGood)
        return;
    const bool hadClick = lastclick.has_value();
    const qint64 ticks = qint64(event->timestamp());
    const QPoint at = event->position().toPoint();
    DetectSelection(at.x(), at.y(), true, ticks);
    // A click that completed a double click begins no other.
    if (!(hadClick && !lastclick))
        lastclick = ticks;
}

void SpriteBrowser::mouseMoveEvent(QMouseEvent* event)
{
    if (!xGood || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    DetectSelection(at.x(), at.y(), false, qint64(event->timestamp()));
    if (!myBar)
        return;
    if (at.y() > height())
        myBar->setValue(std::min(myBar->value() + 1, myBar->maximum()));
    else if (at.y() < 0)
        myBar->setValue(std::max(myBar->value() - 1, 0));
}

void SpriteBrowser::wheelEvent(QWheelEvent* event)
{
    if (myBar) {
        // One row for each notch, down for a wheel turned towards the author.
        myBar->setValue(myBar->value() - event->angleDelta().y() / 120);
    }
    event->accept();
}
