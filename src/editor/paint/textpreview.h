#pragma once

#include <QString>

class Graphics;
class Picture;

// The text tool's caption shown in grey at the pointer, on the canvas only.
class TextPreview {
public:
    QString caption; // lines separated by carriage returns
    QString font;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Redraws the picture at (0, 0), or white when there is none, then the
    // caption's block of lines centred on (x, y): horizontally by its widest
    // line, vertically by its total height. The pen is black afterwards.
    void draw(Graphics& canvas, const Picture* picture, int x, int y) const;

    // Draws the caption's lines (separated by carriage returns) in the
    // graphics' font and colour, the block centred on (x, y) as above.
    static void drawBlock(Graphics& graphics, const QString& caption, int x, int y);
};
