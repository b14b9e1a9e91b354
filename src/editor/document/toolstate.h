#pragma once

#include <QColor>
#include <QObject>
#include <QString>

// The card editor's paint state that outlives a press: the tool the card
// canvas obeys, the pen, and the text Place Text prepared, which the next
// press of the text tool stamps on the card picture.
class ToolState : public QObject {
    Q_OBJECT
public:
    // The current paint tool: a kind and, for "graphics", "-" and a shape;
    // empty while none is armed.
    const QString& tool() const { return tool_; }
    void setTool(QString tool) { tool_ = std::move(tool); }

    // The pen of the paint tools. Setting either tells the windows that show it.
    const QColor& penColour() const { return penColour_; }
    void setPenColour(const QColor& colour);
    int32_t penWidth() const { return penWidth_; }
    void setPenWidth(int32_t width);

    struct TextStamp {
        QString caption;
        QString font;
        int32_t size = 0;
        QColor colour = QColor(0, 0, 0);
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    const TextStamp& textStamp() const { return textStamp_; }
    void setTextStamp(TextStamp stamp) { textStamp_ = std::move(stamp); }

signals:
    void penColourSet(const QColor& colour);
    void penWidthSet(int32_t width);

private:
    QString tool_ = QStringLiteral("graphics-line");
    QColor penColour_ = Qt::black;
    int32_t penWidth_ = 0;
    TextStamp textStamp_;
};
