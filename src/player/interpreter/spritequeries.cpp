/*
 * Answers script questions about live sprites by finding a number in the game state's table and
 * reading the sprite's position and final picture. A number out of range and an empty slot count
 * alike as no sprite, and apart from the validity test both are reported and give 0. The tests ask
 * for their arguments one by one and return at the first missing sprite.
 */
#include "player/interpreter/spritequeries.h"

#include "framework/core/numbers.h"
#include "gl/vxglpicture.h"
#include "player/interpreter/functionarguments.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "player/stdlib/textfunctions.h"

#include <QColor>

namespace {

// A sprite without a final picture counts as zero wide, so no point is ever inside it, but
// Touching still holds when its corner lies strictly within another sprite.
int32_t drawnWidth(const QVSprite& sprite)
{
    return sprite.Final ? int32_t(sprite.Final->Width()) : 0;
}

int32_t drawnHeight(const QVSprite& sprite)
{
    return sprite.Final ? int32_t(sprite.Final->Height()) : 0;
}

} // namespace

// Each test holds its sprite by shared pointer: a later argument may run a
// method that kills it, and the values read stay those of the sprite found.

double SpriteQueries::Field(uint32_t code, uint32_t argument)
{
    const double n = in_.NewMath(argument);
    // The range is tested on the unconverted number, so 0.6 and 1000.4 are refused whatever they
    // would convert to, and NaN fails both comparisons. The slot index is the sprite number
    // itself, not one less.
    const bool inRange = n >= 1 && n <= GameState::SpriteLimit;
    const QVSpritePtr sprite = inRange ? in_.State().GameSprites[size_t(Numbers::toInt32(n))] : nullptr;
    // Answered before the report below, so a script can probe a number without raising an error.
    if (code == SpriteValid)
        return sprite ? 1 : 0;
    if (!sprite) {
        in_.ShowError(QStringLiteral("Invalid sprite number: ") + QString::fromUtf8(TextFunctions::Str(n)));
        return 0;
    }
    switch (code) {
    case SpriteWidth: return drawnWidth(*sprite);
    case SpriteHeight: return drawnHeight(*sprite);
    case SpriteScale:
    case SpriteXScale: return sprite->xScale;
    case SpriteXRepeat: return sprite->xrepeat;
    case SpriteYRepeat: return sprite->yrepeat;
    case SpriteYScale: return sprite->yscale;
    case SpriteX: return sprite->x;
    case SpriteY: return sprite->y;
    case SpriteFade: return sprite->fade;
    default: return 0;
    }
}

QVSpritePtr SpriteQueries::live(int32_t number)
{
    QVSpritePtr sprite =
        number >= 1 && number <= GameState::SpriteLimit ? in_.State().GameSprites[size_t(number)] : nullptr;
    if (!sprite)
        in_.ShowError(QStringLiteral("Invalid sprite number: %1").arg(number));
    return sprite;
}

double SpriteQueries::Touching(uint32_t argumentOperand)
{
    FunctionArguments args(in_, argumentOperand);
    const QVSpritePtr a = live(Numbers::toInt32(args.number(0)));
    if (!a)
        return 0;
    const QVSpritePtr b = live(Numbers::toInt32(args.number(1)));
    if (!b)
        return 0;
    // 32-bit sums, as the drawing coordinates are.
    const auto sum = [](int32_t p, int32_t q) { return int32_t(uint32_t(p) + uint32_t(q)); };
    // All comparisons are strict, so sprites that only share an edge do not touch: with a at x 0
    // and 10 wide, b at x 10 fails 10 < 10.
    return b->x < sum(a->x, drawnWidth(*a)) && a->x < sum(b->x, drawnWidth(*b)) && b->y < sum(a->y, drawnHeight(*a))
                   && a->y < sum(b->y, drawnHeight(*b))
               ? 1
               : 0;
}

double SpriteQueries::TouchingXY(uint32_t argumentOperand)
{
    FunctionArguments args(in_, argumentOperand);
    const QVSpritePtr s = live(Numbers::toInt32(args.number(0)));
    if (!s)
        return 0;
    const int32_t px = Numbers::toInt32(args.number(1));
    // Both edges are excluded: a sprite at x 20 and 10 wide is hit from 21 to 29. The third
    // argument is asked for only when x fits.
    if (!(px < int32_t(uint32_t(s->x) + uint32_t(drawnWidth(*s))) && s->x < px))
        return 0;
    const int32_t py = Numbers::toInt32(args.number(2));
    return py < int32_t(uint32_t(s->y) + uint32_t(drawnHeight(*s))) && s->y < py ? 1 : 0;
}

double SpriteQueries::MaskAtXY(uint32_t argumentOperand)
{
    FunctionArguments args(in_, argumentOperand);
    const QVSpritePtr s = live(Numbers::toInt32(args.number(0)));
    if (!s)
        return 0;
    // The 64-bit difference cannot overflow, even between coordinates of opposite sign near the
    // 32-bit limits. Offset 0 is accepted below, so unlike TouchingXY the left and top edges
    // count.
    const int64_t px = int64_t(Numbers::toInt32(args.number(1))) - s->x;
    const int64_t py = int64_t(Numbers::toInt32(args.number(2))) - s->y;
    if (!s->Final || px < 0 || py < 0 || px >= drawnWidth(*s) || py >= drawnHeight(*s))
        return 0;
    // The drawn picture's mask: black opaque, white transparent; at least
    // half opaque counts as on the sprite.
    const PicturePtr drawn = s->Final->GetPicture();
    const PicturePtr mask = drawn ? drawn->mask() : nullptr;
    // Without a mask the whole rectangle counts as the sprite.
    if (!mask)
        return 1;
    return qGray(mask->image().pixel(int(px), int(py))) < 128 ? 1 : 0;
}
