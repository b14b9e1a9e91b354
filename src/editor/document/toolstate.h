#pragma once

#include <QColor>
#include <QString>

// The card editor's paint state that outlives a press: the text Place Text
// prepared, which the next press of the text tool stamps on the card picture.
class ToolState {
public:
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

private:
    TextStamp textStamp_;
};
