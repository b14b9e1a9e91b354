#pragma once

#include "framework/graphics/picture.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class Graphics;
class VXGLPicture;

// A text with its font settings, measured through the framework's text
// metrics and drawn as an alpha texture rendered once until a setting that
// changes the rendering changes.
class VXGLStringTexture {
public:
    explicit VXGLStringTexture(const QString& text = {});

    QString Text() const { return private_text; }
    void setText(const QString& text);
    QString FontName() const;
    void setFontName(const QString& name);
    bool Bold() const;
    void setBold(bool on);
    bool Italic() const;
    void setItalic(bool on);
    bool Underline() const;
    void setUnderline(bool on);
    int32_t WrapWidth() const { return private_wrap_width; }
    void setWrapWidth(int32_t width);
    int32_t FontSize() const;
    void setFontSize(int32_t size);
    bool Condense() const { return private_condense; }
    void setCondense(bool on);

    // 0 left to right, 1 right to left.
    int32_t TextDirection() const;
    double Width() const;
    int32_t Height() const;
    int32_t Ascent() const;
    int32_t Descent() const;
    int32_t LineHeight() const;

    // The power-of-two picture size that holds a text of that size with a
    // margin of half a line height on each side.
    static QSize textureSize(double width, int32_t height, int32_t lineHeight);

    // The rendered texture, made on demand.
    std::shared_ptr<VXGLPicture> Texture();
    bool rendered() const { return private_texture != nullptr; }

    // The first line's baseline starts at (x, y); drawn in the current GL colour.
    void Draw(float x, float y);
    void Blit(int32_t x, int32_t y);

private:
    Graphics& graphics() const;
    // The font of the settings and its metrics, looked up once per change.
    const QFontMetrics& metrics() const;
    void settingsChanged();

    PicturePtr private_picture;
    std::shared_ptr<VXGLPicture> private_texture;
    QString private_text;
    int32_t private_wrap_width = 0;
    bool private_condense = false;
    struct Metrics {
        QFont font;
        QFontMetrics whole;
        QFontMetricsF exact;
    };
    mutable std::shared_ptr<const Metrics> metrics_;
};
