/*
 * Runs the movie statements on the window's single player. Load checks the ID and the file, places
 * the player and opens the movie; Run then plays, stops, removes or loops it. Both return false
 * once evaluating an argument has stopped the run or an error has been shown.
 */
#include "player/interpreter/moviecommands.h"

#include "framework/playback/movieplayer.h"
#include "framework/core/numbers.h"
#include "framework/files/regularfile.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/words/commandnumber.h"

bool MovieCommands::Load(std::span<const uint32_t> args)
{
    // The path is evaluated before the ID although it is written second, so side effects of the
    // two come in that order.
    const QByteArray path = in_.NewProcessString(args[1]);
    if (!in_.Running())
        return false;
    const FolderItem file = in_.scriptFile(path);
    const int32_t id = Numbers::toInt32(in_.NewMath(args[0]));
    if (!in_.Running())
        return false;
    if (id != 1) {
        in_.ShowError(QStringLiteral("Movie ID must be 1."));
        return false;
    }
    // Checked before the player is touched: a wrong ID or missing file leaves the movie already
    // loaded as it was.
    if (!RegularFile::isRegular(file.path(), file.links())) {
        in_.ShowError(QStringLiteral("Movie file is missing."));
        return false;
    }
    MoviePlayer& movie = in_.Screen().Movie();
    // Each placement value takes effect before the running test.
    const auto place = [&](size_t i, auto set, int32_t add) {
        set(int32_t(uint32_t(Numbers::toInt32(in_.NewMath(args[i]))) + uint32_t(add)));
        return in_.Running();
    };
    if (!place(2, [&](int32_t v) { movie.setTop(v); }, 0) || !place(3, [&](int32_t v) { movie.setLeft(v); }, 0))
        return false;
    // With seven arguments or more, 4 to 6 are width, height and controller; the shorter form has
    // the controller at 4 and sets no size.
    if (args.size() >= 7) {
        movie.AutoResize = false;
        // The height gets the controller's height added. place adds in unsigned arithmetic, so a
        // value near the int32_t limit wraps instead of being undefined signed overflow.
        if (!place(4, [&](int32_t v) { movie.setWidth(v); }, 0)
            || !place(5, [&](int32_t v) { movie.setHeight(v); }, MoviePlayer::ControllerHeight)
            || !place(6, [&](int32_t v) { movie.Controller = v; }, 0))
            return false;
    } else if (!place(4, [&](int32_t v) { movie.Controller = v; }, 0)) {
        return false;
    }
    // Each load starts unlooped, whatever was switched on for the movie before.
    movie.Looping = false;
    // A file that is no movie, or was swapped for a link since the check
    // (the file refuses links), leaves the player without one, unreported.
    movie.OpenMovie(file);
    return true;
}

bool MovieCommands::Run(uint16_t command, std::span<const uint32_t> args)
{
    const int32_t id = Numbers::toInt32(in_.NewMath(args[0]));
    if (!in_.Running())
        return false;
    if (id != 1) {
        in_.ShowError(QStringLiteral("Invalid movie ID: %1").arg(id));
        return false;
    }
    MoviePlayer& movie = in_.Screen().Movie();
    // Load does not report a file that fails to open, so it shows up here, at the next statement
    // on the movie.
    if (!movie.HasMovie()) {
        in_.ShowError(QStringLiteral("Uninitialized movie."));
        return false;
    }
    switch (command) {
    case Command::PlayMovie:
        movie.setVisible(true);
        movie.Play();
        break;
    case Command::StopMovie:
        movie.Stop();
        movie.setVisible(false);
        break;
    case Command::KillMovie:
        movie.setVisible(false);
        movie.Stop();
        movie.CloseMovie();
        break;
    // A switch, not a setting: a second LoopMovie turns looping off again.
    case Command::LoopMovie: movie.Looping = !movie.Looping; break;
    default: break;
    }
    return true;
}
