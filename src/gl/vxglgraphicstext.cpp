// Text of VXGLGraphics: strings drawn as cached alpha textures and measured
// through the graphics' own string texture, which holds its text style.
#include "gl/vxglgraphics.h"
#include "gl/vxglpicture.h"
#include "gl/vxglquadbatch.h"
#include "gl/vxglstringtexture.h"
#include "gl/vxgltexturecache.h"

#include <GL/gl.h>
#include <QHash>

namespace {
const VXGLColor kOpaqueBlack{0, 0, 0, 255};
}

// Joins everything that changes how the string looks with a hash of the text. It reads the style
// from private_string, so that must be set up first.
QString VXGLGraphics::private_string_cache_key(const QString& text) const
{
    const VXGLStringTexture& s = *private_string;
    QString flags;
    if (s.Condense())
        flags += QLatin1Char('c');
    if (s.Bold())
        flags += QLatin1Char('b');
    if (s.Italic())
        flags += QLatin1Char('i');
    if (s.Underline())
        flags += QLatin1Char('u');
    // The fixed seed gives equal texts equal hashes. Different texts may share one, which is why
    // the cache is handed the text along with the key.
    const int32_t hash = int32_t(qHash(text, 0) & 0xFFFFFFFFu);
    // Wrap width 200, bold italic and size 12 give a key starting with "200,bi,12,".
    return QStringLiteral("%1,%2,%3,%4|%5").arg(s.WrapWidth()).arg(flags).arg(s.FontSize()).arg(s.FontName()).arg(hash);
}

void VXGLGraphics::DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth, bool condense,
                              bool useForeColor)
{
    Bind();
    // Strings are drawn directly, so rectangles still waiting in the batch go first.
    VXGLQuadBatch::draw();
    // Text, wrap width and condense are set before the key is made, since the key is read from
    // them. They also make private_string ready to be drawn itself when nothing is cached.
    private_string->setText(text);
    private_string->setWrapWidth(wrapWidth);
    private_string->setCondense(condense);
    const QString key = private_string_cache_key(text);
    auto& cache = VXGLTextureCache::shared();
    std::shared_ptr<VXGLStringTexture> cached = cache.findString(key, text);
    VXGLStringTexture* texture = cached.get();
    if (!texture) {
        if (!CacheStrings || !cache.admits()) {
            texture = private_string.get();
        } else {
            // The new texture must take over every style value that goes into the key. One left
            // out would store a wrong looking string under that key.
            auto made = std::make_shared<VXGLStringTexture>(text);
            made->setWrapWidth(wrapWidth);
            made->setCondense(condense);
            made->setBold(private_string->Bold());
            made->setItalic(private_string->Italic());
            made->setUnderline(private_string->Underline());
            made->setFontName(private_string->FontName());
            made->setFontSize(private_string->FontSize());
            // Drawn once and let go when the cache cannot keep it.
            if (cache.admits(made->Texture()->bytes()))
                cache.storeString(key, text, made);
            // Keeps the new texture alive until it is drawn, even when the cache did not take it.
            cached = made;
            texture = made.get();
        }
    }
    // The fore colour is already the current GL colour. Only the black text further down has to
    // set a colour and put the fore colour back.
    if (useForeColor) {
        texture->Draw(float(x), float(y));
        return;
    }
    glColor3ubv(kOpaqueBlack.bytes());
    texture->Draw(float(x), float(y));
    glColor4ubv(private_color.bytes());
}

void VXGLGraphics::DrawString(const QString& text, int32_t x, int32_t y, int32_t wrapWidth, bool condense)
{
    DrawString(text, x, y, wrapWidth, condense, true);
}

double VXGLGraphics::StringWidth(const QString& text)
{
    private_string->setText(text);
    return private_string->Width();
}

int32_t VXGLGraphics::StringHeight(const QString& text, int32_t wrapWidth)
{
    private_string->setText(text);
    // The wrap width stays set in private_string after the call.
    private_string->setWrapWidth(wrapWidth);
    return private_string->Height();
}

int32_t VXGLGraphics::StringDirection(const QString& text)
{
    private_string->setText(text);
    return private_string->TextDirection();
}

int32_t VXGLGraphics::TextAscent() const { return private_string->Ascent(); }
int32_t VXGLGraphics::TextHeight() const { return private_string->LineHeight(); }
int32_t VXGLGraphics::TextSize() const { return private_string->FontSize(); }
// The text style is held only in private_string, so a change here affects later measuring, drawing
// and cache keys alike.
void VXGLGraphics::setTextSize(int32_t size) { private_string->setFontSize(size); }
QString VXGLGraphics::TextFont() const { return private_string->FontName(); }
void VXGLGraphics::setTextFont(const QString& name) { private_string->setFontName(name); }
bool VXGLGraphics::Bold() const { return private_string->Bold(); }
void VXGLGraphics::setBold(bool on) { private_string->setBold(on); }
bool VXGLGraphics::Italic() const { return private_string->Italic(); }
void VXGLGraphics::setItalic(bool on) { private_string->setItalic(on); }
bool VXGLGraphics::Underline() const { return private_string->Underline(); }
void VXGLGraphics::setUnderline(bool on) { private_string->setUnderline(on); }
