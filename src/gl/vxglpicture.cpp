// VXGLPicture itself: making its texture, binding, drawing, blitting and tiling, the texture parameters.
#include "gl/vxglpicture.h"

#include "framework/core/numbers.h"
#include "gl/vxgl.h"
#include "gl/vxglcontext.h"
#include "gl/vxglexception.h"
#include "gl/vxglquadbatch.h"
#include "model/project/spritetextures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>

namespace {
// OpenGL's two minification filters that blend between the two nearest mipmap levels;
// minificationFilter() chooses one by the downscaling mode.
constexpr GLenum kNearestMipmapLinear = 0x2702;
constexpr GLenum kLinearMipmapLinear = 0x2703;
}

std::shared_ptr<VXGLPicture> VXGLPicture::Make(const PicturePtr& picture)
{
    return Make(picture, DefaultOptions());
}

void VXGLPicture::registerWithModel()
{
    SpriteTextures::setMaker([](const PicturePtr& picture) { return Make(picture); });
}

// Chooses the format for the caller. A mask asks for RGBA outright; without one, Transparent mode
// needs RGBA only if a pure white pixel turns up. Otherwise the picture stays RGB and spends no
// alpha byte per texel.
std::shared_ptr<VXGLPicture> VXGLPicture::Make(const PicturePtr& source, const VXGLPictureOptions& options)
{
    if (!source)
        throw NilObjectException();
    PicturePtr picture = source;
    VXGLPixelFormat format = VXGLConstants::kRGB;
    if (VXGL::private_has_mask(*picture)) {
        format = VXGLConstants::kRGBA;
    } else if (picture->Transparent == 1) {
        // A picture below 24 bits becomes a 32-bit copy here, while a deeper one comes back as the
        // same object, so the scan must only read it.
        picture = private_clone_picture(picture);
        const QImage& image = picture->image();
        const bool rows32 = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
        // The format is part of the outer condition because the break below leaves only the inner
        // loop. One white pixel settles the choice.
        for (int y = image.height() - 1; y >= 0 && format == VXGLConstants::kRGB; --y) {
            for (int x = image.width() - 1; x >= 0; --x) {
                const QRgb pixel = rows32 ? reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] : image.pixel(x, y);
                // The alpha byte is left out of the test, so 0x00FFFFFF and 0xFFFFFFFF both count
                // as white.
                if ((pixel & 0x00FFFFFFu) == 0x00FFFFFFu) {
                    format = VXGLConstants::kRGBA;
                    break;
                }
            }
        }
    }
    return Make(picture, format, options);
}

std::shared_ptr<VXGLPicture> VXGLPicture::Make(const PicturePtr& picture, VXGLPixelFormat format)
{
    return Make(picture, format, DefaultOptions());
}

std::shared_ptr<VXGLPicture> VXGLPicture::Make(const PicturePtr& picture, VXGLPixelFormat format,
                                               const VXGLPictureOptions& options)
{
    // The private Passkey keeps outside code from constructing a picture directly. It has to be
    // owned by a shared_ptr, because Bind, Draw and Tile call shared_from_this().
    auto made = std::make_shared<VXGLPicture>(Passkey{});
    made->construct(picture, format, options);
    return made;
}

void VXGLPicture::construct(const PicturePtr& picture, VXGLPixelFormat format, const VXGLPictureOptions& options)
{
    if (!picture)
        throw NilObjectException();
    // Texture names are forgotten here, not deleted, so this may only run on a picture that has
    // not been bound yet. Make and Capture both keep to that.
    private_ids_by_context.clear();
    // The natural size is taken from the picture as given, before it is enlarged to powers of two.
    // Width(), texCoords() and GetPicture() work in these units.
    private_width = uint32_t(picture->Width());
    private_height = uint32_t(picture->Height());
    const PicturePtr work = private_sanitise_picture(picture, options.Stretch);
    // Padded means that the image fills only the top left of the texture: 100 x 50 sits in 128 x
    // 64. A stretched image fills the whole texture, and one already of power-of-two size leaves
    // no border, so neither is padded.
    private_padded = !options.Stretch
        && (private_width < uint32_t(work->Width()) || private_height < uint32_t(work->Height()));
    private_copy_mac_picture_data(*work, format);
    private_mipmapped = options.Mipmapped;
    private_wrapx = options.WrapX;
    private_wrapy = options.WrapY;
    private_upscaling = options.Upscaling;
    private_downscaling = options.Downscaling;
}

std::shared_ptr<VXGLPicture> VXGLPicture::Capture(const std::shared_ptr<VXGLContext>& context, int32_t x, int32_t y,
                                                  int32_t width, int32_t height, const VXGLPictureOptions& options)
{
    if (!context)
        throw NilObjectException();
    auto made = std::make_shared<VXGLPicture>(Passkey{});
    context->Bind();
    // Quads still waiting in the batch have to reach the drawing before it is read, and they have
    // to go to this context, hence the Bind first.
    VXGLQuadBatch::draw();
    width = qMax(1, width);
    height = qMax(1, height);
    made->private_format = VXGLConstants::kRGB;
    made->private_width = made->private_actual_width = uint32_t(width);
    made->private_height = made->private_actual_height = uint32_t(height);
    const qsizetype rowLength = qsizetype(width) * 3;
    QByteArray data(rowLength * height, '\0');
    // The buffer has no gaps between rows. With the default alignment of 4, a row of 3 pixels
    // would take 12 bytes instead of 9 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, data.data());
    // OpenGL returns the bottom row first, while pictures start at the top, so rows are swapped in
    // pairs. With a height of 5, rows 0 and 4 and rows 1 and 3 change places, and row 2 stays.
    for (int i = 0; i < height / 2; ++i) {
        char* top = data.data() + i * rowLength;
        char* bottom = data.data() + (height - 1 - i) * rowLength;
        std::swap_ranges(top, top + rowLength, bottom);
    }
    made->private_data = data;
    // A size that is not a power of two takes a detour: the pixels are turned back into a picture,
    // and construct() pads or stretches that as the options say.
    if (uint32_t(width) < VXGL::private_round_to_power_of_two(uint32_t(width))
        || uint32_t(height) < VXGL::private_round_to_power_of_two(uint32_t(height))) {
        // This reads the tight buffer just filled, so format, sizes and data must be set by now.
        // It also leaves the decoded picture cached for later GetPicture calls.
        const PicturePtr captured = made->GetPicture();
        made->construct(captured, VXGLConstants::kRGB, options);
        return made;
    }
    made->private_mipmapped = options.Mipmapped;
    made->private_wrapx = options.WrapX;
    made->private_wrapy = options.WrapY;
    made->private_upscaling = VXGLConstants::kNearest;
    made->private_downscaling = VXGLConstants::kLinear;
    return made;
}

VXGLPicture::~VXGLPicture()
{
    const auto current = VXGL::currentContext();
    for (const auto& [handle, name] : private_ids_by_context) {
        VXGL::textureGone(handle, this);
        // A texture name means something only in the context that made it. Names of other
        // contexts, or all of them when none is current, are queued for later deletion.
        if (current && current->Handle() == handle) {
            const GLuint doomed = name;
            glDeleteTextures(1, &doomed);
        } else {
            VXGL::queueDeletion(handle, name);
        }
    }
}

uint32_t VXGLPicture::textureIn(uint32_t contextHandle) const
{
    const auto found = private_ids_by_context.find(contextHandle);
    return found == private_ids_by_context.end() ? 0 : found->second;
}

// Without glCurrent only the bookkeeping is cleared and no GL call is made. A later Bind in that
// context finds no name and uploads the texels again.
void VXGLPicture::releaseTexture(uint32_t contextHandle, bool glCurrent)
{
    const auto found = private_ids_by_context.find(contextHandle);
    if (found == private_ids_by_context.end())
        return;
    if (glCurrent) {
        const GLuint doomed = found->second;
        glDeleteTextures(1, &doomed);
    }
    private_ids_by_context.erase(found);
    VXGL::textureGone(contextHandle, this);
}

qint64 VXGLPicture::bytes() const
{
    // Decoded pictures cached by GetPicture are counted as well. A 256 x 256 RGB texture with no
    // cache comes to 196608 + 262144 = 458752 bytes.
    qint64 total = private_data.size() + qint64(private_actual_width) * private_actual_height * 4;
    for (const PicturePtr& read : {private_picture, private_mask}) {
        if (read)
            total += read->image().sizeInBytes();
    }
    return total;
}

// A mipmap filter on a texture with a single level would make it incomplete, so the mipmapped flag
// is checked before the scaling mode.
uint32_t VXGLPicture::minificationFilter() const
{
    if (!private_mipmapped)
        return private_downscaling;
    return private_downscaling == VXGLConstants::kLinear ? kLinearMipmapLinear : kNearestMipmapLinear;
}

void VXGLPicture::applyParameters() const
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minificationFilter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(private_upscaling));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(private_wrapx));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(private_wrapy));
}

void VXGLPicture::Bind()
{
    VXGLQuadBatch::draw();
    const auto context = VXGL::currentContext();
    if (!context)
        return;
    const uint32_t handle = context->Handle();
    const auto found = private_ids_by_context.find(handle);
    if (found != private_ids_by_context.end()) {
        glBindTexture(GL_TEXTURE_2D, found->second);
    } else {
        VXGL::willUpload(qint64(private_actual_width) * private_actual_height * 4);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // RGB rows are packed without gaps: 2 texels take 6 bytes, where the default alignment of
        // 4 would step by 8 and skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLsizei width = GLsizei(private_actual_width);
        const GLsizei height = GLsizei(private_actual_height);
        // If GLU fails to build the levels, the flag is cleared and the plain upload below takes
        // over. The flag belongs to the picture, so contexts bound later go without mipmaps too.
        if (private_mipmapped
            && gluBuild2DMipmaps(GL_TEXTURE_2D, GLint(private_format), width, height, private_format,
                                 GL_UNSIGNED_BYTE, private_data.constData()) != 0)
            private_mipmapped = false;
        if (!private_mipmapped)
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(private_format), width, height, 0, private_format,
                         GL_UNSIGNED_BYTE, private_data.constData());
        private_ids_by_context[handle] = name;
        VXGL::textureMade(handle, this);
    }
    // Parameters are set on every bind, not only after an upload, because the setters reach GL
    // only while the picture is bound. This must follow the upload, which may have cleared the
    // mipmapped flag that the filter depends on.
    applyParameters();
    context->setTexture(shared_from_this());
}

VXGLPicture::TexCoords VXGLPicture::texCoords(double sourceX, double sourceY, double sourceWidth,
                                              double sourceHeight) const
{
    const double W = private_width;
    const double H = private_height;
    TexCoords c{};
    c.s0 = sourceX / W;
    c.s1 = c.s0 + sourceWidth / W;
    c.t0 = sourceY / H;
    c.t1 = c.t0 + sourceHeight / H;
    // Fractions of the image become fractions of the larger texture. For 100 x 50 in 128 x 64, a
    // source x of 50 gives 0.5, times 100/128 makes 0.390625, and the right edge lands on 0.78125
    // instead of 1.
    if (private_padded) {
        const double sx = W / double(private_actual_width);
        const double sy = H / double(private_actual_height);
        c.s0 *= sx;
        c.s1 *= sx;
        c.t0 *= sy;
        c.t1 *= sy;
    }
    return c;
}

void VXGLPicture::Draw(float x, float y, float width, float height, float sourceX, float sourceY,
                       float sourceWidth, float sourceHeight, double rotation)
{
    VXGLQuadBatch::draw();
    const TexCoords c = texCoords(sourceX, sourceY, sourceWidth, sourceHeight);
    const auto context = VXGL::currentContext();
    if (!context)
        return;
    context->setTexture(shared_from_this());
    // Rotation is in radians, turned into degrees below. The matrix is pushed only for a real
    // angle, and the same flag decides on the pop, so the two stay paired.
    const bool rotated = std::fabs(rotation) > 0.0001;
    if (rotated) {
        glPushMatrix();
        // The centre uses integer halves: a width of 25 puts the pivot 12 to the right of x.
        const double cx = x + Numbers::toInt32(width) / 2;
        const double cy = y + Numbers::toInt32(height) / 2;
        // OpenGL applies the last transformation to the vertices first: the centre moves to the
        // origin, the quad turns, then it moves back.
        glTranslated(cx, cy, 0);
        glRotated(rotation * 57.2957795, 0, 0, 1);
        glTranslated(-cx, -cy, 0);
    }
    const float right = x + width;
    const float bottom = y + height;
    glBegin(GL_QUADS);
    // Texel row 0 is the top of the image, so t0 belongs to the edge at y and t1 to the edge at y
    // + height.
    glTexCoord2d(c.s0, c.t0);
    glVertex2d(x, y);
    glTexCoord2d(c.s1, c.t0);
    glVertex2d(right, y);
    glTexCoord2d(c.s1, c.t1);
    glVertex2d(right, bottom);
    glTexCoord2d(c.s0, c.t1);
    glVertex2d(x, bottom);
    glEnd();
    if (rotated)
        glPopMatrix();
}

void VXGLPicture::Draw(float x, float y, double rotation)
{
    Draw(x, y, float(private_width), float(private_height), 0, 0, float(private_width), float(private_height),
         rotation);
}

void VXGLPicture::Draw(float x, float y, float width, float height, double rotation)
{
    // The size serves as source size too, so this shows the top left part of the picture at its
    // own scale and does not shrink or enlarge the whole.
    Draw(x, y, width, height, 0, 0, width, height, rotation);
}

void VXGLPicture::Blit(int32_t x, int32_t y, float width, float height)
{
    if (width == float(kVXGLNotGiven) && height == float(kVXGLNotGiven)) {
        width = float(private_width);
        height = float(private_height);
    }
    VXGLQuadBatch::draw();
    glRasterPos2i(x, y);
    // glDrawPixels works upwards from the raster position, but the buffer begins with the top row.
    // The negative vertical zoom makes the rows run downwards.
    glPixelZoom(width / float(private_actual_width), -height / float(private_actual_height));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(GLsizei(private_actual_width), GLsizei(private_actual_height), private_format, GL_UNSIGNED_BYTE,
                 private_data.constData());
    // The zoom is context state and would affect later pixel drawing if it were left changed.
    glPixelZoom(1, 1);
}

std::vector<VXGLPicture::TilePiece> VXGLPicture::TilePieces(float x, float y, float width, float height,
                                                            float offsetX, float offsetY, uint32_t imageWidth,
                                                            uint32_t imageHeight)
{
    std::vector<TilePiece> pieces;
    if (imageWidth == 0 || imageHeight == 0 || width <= 0 || height <= 0)
        return pieces;
    const float W = float(imageWidth);
    const float H = float(imageHeight);
    // Offsets reduced into the image, negative ones included.
    const float ox = offsetX - std::floor(offsetX / W) * W;
    const float oy = offsetY - std::floor(offsetY / H) * H;
    // Pieces never reach past the rectangle.
    const float dw = std::min(W - ox, width);
    // Across, the rectangle splits into a first piece, nx whole images and a last piece. With an
    // image 32 wide, a width of 100 and an offset of 10, dw is 22, rw 78, nx 2 and lw 14, and 22 +
    // 64 + 14 = 100. The lines for dh, ny and lh do the same downwards.
    const float rw = width - dw;
    const int nx = int(std::floor(rw / W));
    const float lw = rw - float(nx) * W;
    const float xl = x + width - lw;
    const float dh = std::min(H - oy, height);
    const float rh = height - dh;
    const int ny = int(std::floor(rh / H));
    const float lh = rh - float(ny) * H;
    const float yl = y + height - lh;
    // Pieces without area are dropped here, so the calls below need not ask whether a first or
    // last piece exists.
    const auto add = [&pieces](float px, float py, float pw, float ph, float sx, float sy) {
        if (pw > 0 && ph > 0)
            pieces.push_back(TilePiece{px, py, pw, ph, sx, sy});
    };
    // The four corners come first. Only the pieces at the left or top edge start inside the image;
    // the others start at 0.
    add(x, y, dw, dh, ox, oy);
    add(xl, y, lw, dh, 0, oy);
    add(xl, yl, lw, lh, 0, 0);
    add(x, yl, dw, lh, ox, 0);
    // Whole columns between the corners, along the top and bottom edges.
    for (int i = 0; i < nx; ++i) {
        const float cx = x + dw + float(i * int(imageWidth));
        add(cx, y, W, dh, 0, oy);
        add(cx, yl, W, lh, 0, 0);
    }
    // Whole rows between the corners: the left piece, the right piece, then the full images
    // inside.
    for (int j = 0; j < ny; ++j) {
        const float ry = y + dh + float(j * int(imageHeight));
        add(x, ry, dw, H, ox, 0);
        add(xl, ry, lw, H, 0, 0);
        for (int i = 0; i < nx; ++i)
            add(x + dw + float(i * int(imageWidth)), ry, W, H, 0, 0);
    }
    return pieces;
}

void VXGLPicture::Tile(float x, float y, float width, float height, float offsetX, float offsetY)
{
    VXGLQuadBatch::draw();
    // GL_REPEAT would repeat the padding along with the image, so a padded picture is laid out
    // piece by piece.
    if (private_padded) {
        for (const TilePiece& piece :
             TilePieces(x, y, width, height, offsetX, offsetY, private_width, private_height))
            Draw(piece.x, piece.y, piece.width, piece.height, piece.sourceX, piece.sourceY, piece.width,
                 piece.height, 0);
        return;
    }
    const float W = float(private_width);
    const float H = float(private_height);
    // One quad with coordinates past 1 does the tiling. With an image 32 wide, a width of 100 and
    // an offset of 10, s runs from 0.3125 to 3.4375.
    const float s0 = offsetX / W;
    const float s1 = s0 + width / W;
    const float t0 = offsetY / H;
    const float t1 = t0 + height / H;
    const auto context = VXGL::currentContext();
    if (!context)
        return;
    const auto remembered = context->Texture();
    context->setTexture(shared_from_this());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(x, y);
    glTexCoord2f(s1, t0);
    glVertex2f(x + width, y);
    glTexCoord2f(s1, t1);
    glVertex2f(x + width, y + height);
    glTexCoord2f(s0, t1);
    glVertex2f(x, y + height);
    glEnd();
    // The picture's own wrap modes go back while its texture is still the one in use, since
    // glTexParameteri acts on the bound texture. Only then is the earlier texture restored.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(private_wrapx));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(private_wrapy));
    context->setTexture(remembered);
}

bool VXGLPicture::isBound() const
{
    const auto context = VXGL::currentContext();
    return context && context->Texture().get() == this;
}

// When another picture is bound, GL is left alone, as the call would change that picture's
// texture. The setters have already stored the value, and the next Bind applies it.
void VXGLPicture::setParameter(uint32_t name, uint32_t value) const
{
    VXGLQuadBatch::draw();
    if (isBound())
        glTexParameteri(GL_TEXTURE_2D, name, GLint(value));
}

void VXGLPicture::setWrapX(VXGLWrapMode mode)
{
    private_wrapx = mode;
    setParameter(GL_TEXTURE_WRAP_S, mode);
}

void VXGLPicture::setWrapY(VXGLWrapMode mode)
{
    private_wrapy = mode;
    setParameter(GL_TEXTURE_WRAP_T, mode);
}

void VXGLPicture::setUpscaling(VXGLScalingMode mode)
{
    private_upscaling = mode;
    setParameter(GL_TEXTURE_MAG_FILTER, mode);
}

// This cannot go through setParameter with the bare mode, because the filter GL needs also depends
// on whether the texture has mipmaps.
void VXGLPicture::setDownscaling(VXGLScalingMode mode)
{
    private_downscaling = mode;
    if (!isBound())
        return;
    VXGLQuadBatch::draw();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minificationFilter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(private_upscaling));
}
