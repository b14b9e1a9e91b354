/*
 * Paints the stored colour into a framed icon and replaces it through a modal picker. A click runs
 * chooseColor() under Framework::guard. A confirmed pick is stored first, then announced, then
 * drawn, so changedColor handlers already read the new colour.
 */
#include "framework/controls/colorwell.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"

#include <QImage>
#include <QPainter>

namespace {
// The swatch leaves a 4-pixel margin of button on every side.
constexpr int margin = 8;
}

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent)
{
    caption = QString(52, QLatin1Char(' ')) + QLatin1Char('.');
    setText(QString());
    connect(this, &QPushButton::clicked, this, [this] { Framework::guard([this] { chooseColor(); }); });
}

void ColorWell::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    if (!opened_) {
        opened_ = true;
        emit Opened();
    }
}

void ColorWell::setColor(const QColor& newColour)
{
    colour = newColour;
    draw();
}

QColor ColorWell::getColor() const
{
    return colour;
}

void ColorWell::chooseColor()
{
    std::optional<QColor> picked;
    {
        // The inner braces end this scope before changedColor is raised, so its handlers run
        // outside it.
        CursorServices::ModalScope noWaitCursor;
        picked = DialogTools::PickColor(caption, colour);
    }
    if (picked) {
        colour = *picked;
        emit changedColor(colour);
    }
    draw();
}

void ColorWell::draw()
{
    const QSize swatchSize = size() - QSize(margin, margin);
    // A 100 by 30 button gives a 92 by 22 swatch; one only 8 pixels wide or high leaves nothing to
    // paint on, so the old icon is removed.
    if (swatchSize.width() < 1 || swatchSize.height() < 1) {
        setIcon(QIcon());
        return;
    }
    QImage swatch(swatchSize, QImage::Format_ARGB32);
    swatch.fill(palette().color(QPalette::Dark));
    QPainter painter(&swatch);
    painter.fillRect(1, 1, swatch.width() - 2, swatch.height() - 2, colour);
    painter.end();
    setIconSize(swatchSize);
    setIcon(QIcon(QPixmap::fromImage(swatch)));
}
