#pragma once

#include "model/project/onebasedlist.h"
#include "model/project/qvsprite.h"

#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class ProjectDocument;
class QScrollBar;

// A scrolling grid of the document's sprite thumbnails with their names
// under them. The author selects a sprite with the mouse; the owner hands
// over its vertical scroll bar (one unit a row) in its handler of Open and
// copies the bar's value into toprow, then calls Draw. The scroll range and
// the selection follow every change of the sprite list at the next Draw.
class SpriteBrowser : public QWidget {
    Q_OBJECT
public:
    explicit SpriteBrowser(QWidget* parent = nullptr);

    // The document whose sprites show; not owned. None shows no sprite.
    void setDocument(const ProjectDocument* document) { document_ = document; }

    // The owner's vertical scroll bar; not owned.
    QScrollBar* myBar = nullptr;
    // The first row shown, from 0.
    int toprow = 0;
    // The selected sprite's position in the project's sprites (its number
    // minus 1), or -1 for none.
    int32_t selected = 0;

    // Redraws the grid from toprow; sets the scroll range first.
    void Draw();
    int SpritesPerRow() const;
    int SpritesPerColumn() const;
    int TotalRows() const;
    void SetupScrollBar();
    // The selected sprite's name; empty when none is selected.
    QString SelectedName() const;

    // The side of the square thumbnail box.
    int thumbnailSide() const { return wh; }
    // The drawn grid, as the control shows it.
    const QImage& picture() const { return scrap; }
    // The thumbnail drawn for that sprite, or a null image when it has not been drawn.
    QImage thumbnail(const QVSpritePtr& sprite) const;

signals:
    void Open();
    void SelectionChanged();
    void DoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Thumbnail {
        std::weak_ptr<QVSprite> sprite;
        const Picture* picture = nullptr;
        const Picture* mask = nullptr;
        QImage image;
    };

    void Event_Open();
    // Draws the grid into scrap.
    void render();
    void DetectSelection(int x, int y, bool mouseDown, qint64 ticks);
    void computeSide();
    void select(int32_t index);
    // The sprite's thumbnail, made when missing or out of date.
    const QImage& prepared(const QVSpritePtr& sprite);
    const Thumbnail* drawnThumbnail(const QVSpritePtr& sprite) const;
    const OneBasedList<QVSpritePtr>* sprites() const;
    int spriteCount() const;

    const ProjectDocument* document_ = nullptr;

    bool xGood = false;
    int oldw = 0;
    int oldh = 0;
    int wh = 0;
    QImage scrap;
    std::optional<qint64> lastclick;
    qint64 dbltime = 0;
    std::map<const QVSprite*, Thumbnail> thumbnails_;
};
