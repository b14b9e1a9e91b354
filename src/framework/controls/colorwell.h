#pragma once

#include <QColor>
#include <QPushButton>

// A button that shows a colour as a swatch and lets the author pick another
// with the colour picker. The swatch is drawn in memory as the button's icon:
// a one-pixel dark frame around the colour, 8 pixels narrower and lower than
// the button.
class ColorWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);

    // The colour the swatch shows and the picker starts from.
    QColor colour = Qt::black;
    // The prompt handed to the colour picker.
    QString caption;

    // Stores the colour and redraws the swatch; raises no changedColor.
    void setColor(const QColor& colour);
    QColor getColor() const;
    // Lets the author pick a colour; clicking the button does the same.
    void chooseColor();
    // Rebuilds the swatch from the current colour. A button too small for a
    // swatch shows none.
    void draw();

signals:
    // Raised once, when the well first shows: the owner sets its first colour here.
    void Opened();
    // The author confirmed a new colour in the picker.
    void changedColor(const QColor& colour);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
