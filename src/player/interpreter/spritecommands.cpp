/*
 * Carries out the sprite statements on the numbered slots of GameState::GameSprites. Run picks a
 * handler, which evaluates its operands, takes the sprite from its slot or clones one from the
 * library, changes it, has prepare rebuild the picture where needed and in most cases ends in
 * repaint. A false from any step means that the run has ended or an error was shown, and it goes
 * straight up through Run. Slots are read through live alone, which tests the number first.
 */
#include "player/interpreter/spritecommands.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "model/project/gamemethods.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "player/stdlib/textfunctions.h"
#include "script/words/commandnumber.h"

// Sprites are held by shared pointer while a statement works on them: an
// argument's evaluation may run a method that kills or replaces the sprite
// under the same number, and the held one stays valid.

bool SpriteCommands::Run(uint16_t command, std::span<const uint32_t> args)
{
    using namespace Command;
    switch (command) {
    case CreateSprite: return create(args);
    case RecreateSprite: return recreate(args);
    case MoveSprite: return move(args, false);
    case PushSprite: return move(args, true);
    case KillSprite:
    case HideSprite:
    case ShowSprite: return killHideShow(command, args);
    case TintSprite: return tint(args);
    default: return setProperty(command, args);
    }
}

// Tests the number before it is converted to an index: NaN fails the comparison, and a huge value
// is turned away before toInt32.
bool SpriteCommands::inRange(double number)
{
    if (number >= 1 && number <= GameState::SpriteLimit)
        return true;
    in_.ShowError(QStringLiteral("Invalid sprite number: ") + QString::fromUtf8(TextFunctions::Str(number)));
    return false;
}

QVSpritePtr SpriteCommands::live(double number)
{
    if (!inRange(number))
        return nullptr;
    QVSpritePtr sprite = in_.State().GameSprites[size_t(Numbers::toInt32(number))];
    if (!sprite)
        in_.ShowError(QStringLiteral("Uninitialized sprite."));
    return sprite;
}

QVSpritePtr SpriteCommands::library(const QByteArray& name)
{
    QVSpritePtr sprite = in_.Host().GetSprite(name);
    if (!sprite && in_.Running())
        in_.ShowError(QStringLiteral("No sprite by the name of \"%1\".").arg(QString::fromUtf8(name)));
    return sprite;
}

// Two kinds of failure are tested in turn: a failed transform shows a note and goes on, a failed
// picture is an error and gives false.
bool SpriteCommands::prepare(QVSprite& sprite)
{
    ProblemReport transformFailure;
    const Result<void> prepared = sprite.PreparePicture(&transformFailure, in_.State().SpriteRoom(sprite));
    // A transform that could not complete left its picture as it was: the
    // note is shown and the game goes on.
    if (transformFailure.found()) {
        // The box waits for the player, so whether the run goes on is asked before and after it.
        if (!in_.DialogWaitGoesOn())
            return false;
        DialogTools::FatalVerbose(transformFailure.message, transformFailure.explanation);
        if (!in_.DialogWaitGoesOn())
            return false;
    }
    if (prepared)
        return true;
    in_.ShowError(prepared.problem().message);
    return false;
}

// An optional last argument of 1 puts the repaint off, so a script can change several sprites and
// draw once. flagIndex is its place: 3 for a move, whose first three arguments are number, x and
// y.
bool SpriteCommands::repaint(std::span<const uint32_t> args, size_t flagIndex)
{
    if (flagIndex < args.size() && in_.NewMath(args[flagIndex]) == 1)
        return true;
    if (!in_.Running())
        return false;
    in_.Screen().RefreshCanvas();
    return true;
}

bool SpriteCommands::create(std::span<const uint32_t> args)
{
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const QByteArray name = in_.NewProcessString(args[1]);
    if (!in_.Running())
        return false;
    const QVSpritePtr original = library(name);
    if (!original || !inRange(number))
        return false;
    // A clone, so the library sprite keeps its own scale and cut.
    const QVSpritePtr sprite = original->Clone();
    sprite->xScale = 100;
    sprite->yscale = 100;
    // The cut needs all four numbers; with fewer arguments they are not even evaluated.
    if (args.size() >= 6) {
        int32_t* cut[] = {&sprite->xcut, &sprite->ycut, &sprite->cutwidth, &sprite->cutheight};
        for (size_t i = 0; i < 4; ++i) {
            *cut[i] = Numbers::toInt32(in_.NewMath(args[2 + i]));
            if (!in_.Running())
                return false;
        }
    }
    // Prepared before it is stored: after a failure the slot still holds what it held.
    if (!prepare(*sprite))
        return false;
    sprite->hidden = false;
    GameState& state = in_.State();
    const int32_t index = Numbers::toInt32(number);
    state.GameSprites[size_t(index)] = sprite;
    if (index > state.HighestSprite)
        state.HighestSprite = index;
    return true;
}

bool SpriteCommands::recreate(std::span<const uint32_t> args)
{
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const QByteArray name = in_.NewProcessString(args[1]);
    if (!in_.Running())
        return false;
    const QVSpritePtr original = library(name);
    if (!original || !inRange(number))
        return false;
    const QVSpritePtr sprite = original->Clone();
    const QVSpritePtr old = live(number);
    if (!old)
        return false;
    // Scale, flips, repeats and position carry over; fade, tint and cut stay as the clone has
    // them.
    sprite->xScale = old->xScale;
    sprite->yscale = old->yscale;
    sprite->XFlipped = old->XFlipped;
    sprite->YFlipped = old->YFlipped;
    sprite->xrepeat = old->xrepeat;
    sprite->yrepeat = old->yrepeat;
    sprite->x = old->x;
    sprite->y = old->y;
    // From here the slot holds the new sprite, also while prepare asks for SpriteRoom; old is kept
    // until the return.
    in_.State().GameSprites[size_t(Numbers::toInt32(number))] = sprite;
    if (!prepare(*sprite))
        return false;
    sprite->hidden = false;
    sprite->TimeToDraw = true;
    return repaint(args, 2);
}

bool SpriteCommands::move(std::span<const uint32_t> args, bool push)
{
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const int32_t x = Numbers::toInt32(in_.NewMath(args[1]));
    if (!in_.Running())
        return false;
    const int32_t y = Numbers::toInt32(in_.NewMath(args[2]));
    if (!in_.Running())
        return false;
    // Looked up after all three arguments, so this is the sprite the slot holds once they have
    // run.
    const QVSpritePtr sprite = live(number);
    if (!sprite)
        return false;
    sprite->TimeToDraw = true;
    if (push) {
        // Unsigned addition wraps at the limits, where a signed overflow would be undefined:
        // 2147483647 + 1 gives -2147483648.
        sprite->x = int32_t(uint32_t(sprite->x) + uint32_t(x));
        sprite->y = int32_t(uint32_t(sprite->y) + uint32_t(y));
    } else {
        sprite->x = x;
        sprite->y = y;
    }
    return repaint(args, 3);
}

bool SpriteCommands::setProperty(uint16_t command, std::span<const uint32_t> args)
{
    using namespace Command;
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const int32_t v = Numbers::toInt32(in_.NewMath(args[1]));
    if (!in_.Running())
        return false;
    const QVSpritePtr sprite = live(number);
    if (!sprite)
        return false;
    sprite->TimeToDraw = true;
    // Only the three scale commands can clear this: the same scale again needs no new picture,
    // only a repaint.
    bool rebuild = true;
    switch (command) {
    case FadeSprite: sprite->fade = v; break;
    case XRepeatSprite: sprite->xrepeat = v; break;
    case YRepeatSprite: sprite->yrepeat = v; break;
    case XScaleSprite:
        rebuild = sprite->xScale != v;
        sprite->xScale = v;
        break;
    case YScaleSprite:
        rebuild = sprite->yscale != v;
        sprite->yscale = v;
        break;
    case ScaleSprite:
        rebuild = sprite->xScale != v || sprite->yscale != v;
        sprite->xScale = v;
        sprite->yscale = v;
        break;
    // Sets the flip and does not toggle it: 1 flips, any other value undoes it.
    case XFlipSprite: sprite->XFlipped = v == 1; break;
    case YFlipSprite: sprite->YFlipped = v == 1; break;
    // An unknown command changes no property and neither rebuilds nor repaints.
    default: return true;
    }
    if (rebuild && !prepare(*sprite))
        return false;
    return repaint(args, 2);
}

bool SpriteCommands::killHideShow(uint16_t command, std::span<const uint32_t> args)
{
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const QVSpritePtr sprite = live(number);
    if (!sprite)
        return false;
    if (command == Command::KillSprite) {
        GameState& state = in_.State();
        const int32_t index = Numbers::toInt32(number);
        state.GameSprites[size_t(index)] = nullptr;
        // Goes down by one and does not search: with sprites 3 and 7, killing 7 leaves 6.
        // HighestSprite is thus an upper bound, not the highest number in use.
        if (index == state.HighestSprite)
            --state.HighestSprite;
    } else {
        sprite->hidden = command == Command::HideSprite;
    }
    return repaint(args, 1);
}

bool SpriteCommands::tint(std::span<const uint32_t> args)
{
    const double number = in_.NewMath(args[0]);
    if (!in_.Running())
        return false;
    const QVSpritePtr sprite = live(number);
    if (!sprite)
        return false;
    const int32_t red = Numbers::toInt32(in_.NewMath(args[1]));
    const int32_t green = Numbers::toInt32(in_.NewMath(args[2]));
    const int32_t blue = Numbers::toInt32(in_.NewMath(args[3]));
    // Colour parts are clamped, 300 to 255 and -5 to 0, while the intensity below is refused when
    // out of range.
    sprite->tintcolor = QColor::fromRgb(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
    if (!in_.Running())
        return false;
    sprite->tintvalue = Numbers::toInt32(in_.NewMath(args[4]));
    if (!in_.Running())
        return false;
    if (sprite->tintvalue < 0 || sprite->tintvalue > 255) {
        in_.ShowError(QStringLiteral("Invalid sprite tint intensity value."));
        return false;
    }
    if (!prepare(*sprite))
        return false;
    return repaint(args, 5);
}
