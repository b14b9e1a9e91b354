/*
 * Measures a text in its font settings and renders it once into a texture that Draw() and Blit()
 * place by the first line's baseline. The font settings live in the Graphics of a small private
 * picture, and metrics() derives font and measurements from them on demand. A changed font setting
 * drops both metrics and texture, while a changed text, wrap width or condensing drops the texture
 * alone. Measuring never renders; only Texture() does, and it keeps its result until the next
 * change.
 */
#include "gl/vxglstringtexture.h"

#include "framework/graphics/graphics.h"
#include "framework/core/numbers.h"
#include "framework/core/runtimeexception.h"
#include "gl/vxgl.h"
#include "gl/vxglpicture.h"
#include "model/pict/picturebudget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <map>

// This one-pixel picture is never drawn on; it only supplies the Graphics that holds the font
// settings.
VXGLStringTexture::VXGLStringTexture(const QString& text)
    : private_picture(Picture::create(1, 1, 32)), private_text(text)
{
}

Graphics& VXGLStringTexture::graphics() const
{
    return private_picture->graphics();
}

const QFontMetrics& VXGLStringTexture::metrics() const
{
    if (!metrics_) {
        // Looking a font up is costly; string textures with the same
        // settings share their metrics. Never destroyed: fonts must not
        // outlive the application.
        static auto& known = *new std::map<QString, std::shared_ptr<const Metrics>>;
        const Graphics& g = graphics();
        // Bold, italic and underline become the digits at the end: font Arial, size 12, bold only
        // gives "Arial|12|100".
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(g.TextFont).arg(g.TextSize).arg(int(g.Bold))
                                .arg(int(g.Italic)).arg(int(g.Underline));
        auto found = known.find(key);
        if (found == known.end()) {
            // The shared table is dropped as a whole at 64 fonts. Objects that still use an entry
            // hold it through their own shared pointer, so references from metrics() stay valid.
            if (known.size() >= 64)
                known.clear();
            const QFont font = g.currentFont();
            found = known.emplace(key, std::make_shared<const Metrics>(Metrics{font, QFontMetrics(font), QFontMetricsF(font)})).first;
        }
        // From here on this object answers from its own pointer until settingsChanged() resets it.
        metrics_ = found->second;
    }
    return metrics_->whole;
}

void VXGLStringTexture::settingsChanged()
{
    // Both results depend on the font and are made again at the next use. A setter that changes
    // the Graphics without coming here would leave old measurements in place.
    metrics_.reset();
    private_texture.reset();
}

void VXGLStringTexture::setText(const QString& text)
{
    if (text == private_text)
        return;
    private_text = text;
    // The font is the same, so the metrics stay.
    private_texture.reset();
}

QString VXGLStringTexture::FontName() const
{
    return graphics().TextFont;
}

void VXGLStringTexture::setFontName(const QString& name)
{
    // Names that differ only in case count as the same font, and the spelling already stored is
    // kept.
    if (name.compare(graphics().TextFont, Qt::CaseInsensitive) == 0)
        return;
    graphics().TextFont = name;
    settingsChanged();
}

bool VXGLStringTexture::Bold() const
{
    return graphics().Bold;
}

void VXGLStringTexture::setBold(bool on)
{
    if (on == graphics().Bold)
        return;
    graphics().Bold = on;
    settingsChanged();
}

bool VXGLStringTexture::Italic() const
{
    return graphics().Italic;
}

void VXGLStringTexture::setItalic(bool on)
{
    if (on == graphics().Italic)
        return;
    graphics().Italic = on;
    settingsChanged();
}

bool VXGLStringTexture::Underline() const
{
    return graphics().Underline;
}

void VXGLStringTexture::setUnderline(bool on)
{
    if (on == graphics().Underline)
        return;
    graphics().Underline = on;
    settingsChanged();
}

void VXGLStringTexture::setWrapWidth(int32_t width)
{
    if (width == private_wrap_width)
        return;
    private_wrap_width = width;
    private_texture.reset();
}

int32_t VXGLStringTexture::FontSize() const
{
    return Numbers::toInt32(graphics().TextSize);
}

void VXGLStringTexture::setFontSize(int32_t size)
{
    // Compared as a double, so that replacing a fractional size such as 12.5 by 12 counts as a
    // change.
    if (double(size) == graphics().TextSize)
        return;
    graphics().TextSize = size;
    settingsChanged();
}

void VXGLStringTexture::setCondense(bool on)
{
    if (on == private_condense)
        return;
    private_condense = on;
    private_texture.reset();
}

int32_t VXGLStringTexture::TextDirection() const
{
    return private_text.isRightToLeft() ? 1 : 0;
}

double VXGLStringTexture::Width() const
{
    // Called to fill metrics_, which the next line reads directly for the fractional widths.
    metrics();
    const double width = metrics_->exact.horizontalAdvance(private_text);
    // The wrap width is a ceiling, not a fixed width: a text 80 wide gives 60 at a wrap width of
    // 60, and 80 at 200.
    if (private_wrap_width != 0)
        return std::min(width, double(private_wrap_width));
    return width;
}

int32_t VXGLStringTexture::Height() const
{
    // No wrap width is measured as a box 10000 wide. A negative one cannot form a box and gives
    // the height of one line.
    const int wrap = private_wrap_width != 0 ? private_wrap_width : 10000;
    if (wrap < 0)
        return metrics().height();
    return metrics().boundingRect(QRect(0, 0, wrap, 1 << 20), Qt::TextWordWrap, private_text).height();
}

int32_t VXGLStringTexture::Ascent() const
{
    return metrics().ascent();
}

int32_t VXGLStringTexture::Descent() const
{
    // Taken as the rest of the line height, so that ascent and descent add up to LineHeight()
    // exactly.
    return metrics().height() - metrics().ascent();
}

int32_t VXGLStringTexture::LineHeight() const
{
    return metrics().height();
}

QSize VXGLStringTexture::textureSize(double width, int32_t height, int32_t lineHeight)
{
    // A text 50.3 wide and 14 high with a line height of 14 needs 51 + 14 = 65 by 14 + 14 = 28
    // texels, so the picture is 128 by 32. The clamp at 0 keeps a negative sum from becoming a
    // huge unsigned number.
    const auto w = VXGL::private_round_to_power_of_two(uint32_t(qMax(0, Numbers::toInt32(std::ceil(width)) + lineHeight)));
    const auto h = VXGL::private_round_to_power_of_two(uint32_t(qMax(0, height + lineHeight)));
    return QSize(int(w), int(h));
}

std::shared_ptr<VXGLPicture> VXGLStringTexture::Texture()
{
    if (private_texture)
        return private_texture;
    // This call also fills metrics_, which the rendering below reads directly.
    const int32_t lineHeight = LineHeight();
    const QSize size = textureSize(Width(), Height(), lineHeight);
    // A text larger than the largest picture is refused, not rendered.
    if (PictureBudget::isTooLarge(size.width(), size.height()))
        throw OutOfMemoryException();
    PicturePtr picture = Picture::create(size.width(), size.height(), 32);
    // Black text on the new white picture, as the framework draws strings.
    const QFont& font = metrics_->font;
    // The margin is half a line height: with a line height of 14 and an ascent of 11 the baseline
    // starts at (7, 18). Draw() and Blit() subtract the margin and ascent again, so the two sides
    // must change together.
    const int x = lineHeight / 2;
    const int y = lineHeight / 2 + Ascent();
    {
        // The painter lives in its own block so that it has finished with the image before the
        // texture is made from it.
        QPainter painter(&picture->image());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(font);
        if (private_condense && private_wrap_width > 0) {
            // Condensed: one line, cut to the wrap width with an ellipsis.
            painter.drawText(QPointF(x, y), metrics_->exact.elidedText(private_text, Qt::ElideRight, private_wrap_width));
        } else if (private_wrap_width > 0) {
            // Drawing into a box starts at the top of the line, not at the baseline, so the ascent
            // is taken off again. The box is far higher than the picture, so its height does not
            // limit the text.
            const QRect box(x, y - Ascent(), private_wrap_width, size.height() * 4);
            painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, private_text);
        } else {
            painter.drawText(QPointF(x, y), private_text);
        }
    }
    VXGLPictureOptions options = VXGLPicture::DefaultOptions();
    options.Upscaling = VXGLConstants::kNearest;
    private_texture = VXGLPicture::Make(picture, VXGLConstants::kAlpha, options);
    return private_texture;
}

void VXGLStringTexture::Draw(float x, float y)
{
    const float half = float(LineHeight()) / 2.0f;
    const float ascent = float(Ascent());
    // With a line height of 14 and an ascent of 11, Draw(100, 50) puts the texture's corner at
    // (93, 32), which brings the baseline to (100, 50).
    Texture()->Draw(x - half, y - half - ascent, 0.0);
}

void VXGLStringTexture::Blit(int32_t x, int32_t y)
{
    const float half = float(LineHeight()) / 2.0f;
    const float ascent = float(Ascent());
    Texture()->Blit(Numbers::toInt32(x - half), Numbers::toInt32(y - half - ascent), float(kVXGLNotGiven),
                    float(kVXGLNotGiven));
}
