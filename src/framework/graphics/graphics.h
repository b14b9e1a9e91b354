#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class Picture;
class QPainter;

// Drawing into a picture with the framework's pen and text state. Rectangles
// and ovals cover exactly x..x+width-1 and y..y+height-1, the pen hanging
// inside the shape. With oldRenderer set, every shape is drawn aliased.
class Graphics {
public:
    explicit Graphics(QImage& target);

    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("System");
    double TextSize = 0; // 0: the font's default size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool oldRenderer = false;

    int Width() const;
    int Height() const;

    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void ClearRect(int x, int y, int width, int height);
    // Rounded rectangles with corner ovals of cornerWidth by cornerHeight.
    void DrawRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight);
    void FillRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight);
    void DrawOval(int x, int y, int width, int height);
    void FillOval(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);
    void Pixel(int x, int y, const QColor& colour);
    QColor Pixel(int x, int y) const;

    // Draws text with its baseline at y; a wrap width above 0 wraps lines.
    void DrawString(const QString& text, int x, int y, int wrapWidth = 0);
    int StringWidth(const QString& text) const;
    int StringHeight(const QString& text, int wrapWidth) const;
    int TextAscent() const;
    int TextHeight() const;

    // Draws the picture through its mask and Transparent mode.
    void DrawPicture(const Picture& picture, int x, int y);
    void DrawPicture(const Picture& picture, int x, int y, int width, int height,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    QFont currentFont() const;

private:
    void begin(QPainter& painter) const;
    // The aliased rounded rectangle or oval, filled or framed by the pen
    // hanging inside it.
    void fillRounded(int x, int y, int width, int height, double cornerWidth, double cornerHeight, bool framed);

    QImage& target_;
};
