/*
 * Runs the sound statements by evaluating the name and, if the run still goes on afterwards,
 * passing it or the sound GetSound finds to the game host.
 */
#include "player/interpreter/soundcommands.h"

#include "player/interpreter/gamehost.h"
#include "player/interpreter/scriptinterpreter.h"

void SoundCommands::Play(std::span<const uint32_t> args)
{
    const QByteArray name = in_.NewProcessString(args[0]);
    if (in_.Running())
        in_.Host().PlaySound(name);
}

void SoundCommands::Loop(std::span<const uint32_t> args)
{
    const QByteArray name = in_.NewProcessString(args[0]);
    if (in_.Running())
        in_.Host().LoopSound(in_.Host().GetSound(name));
}

void SoundCommands::Stop(std::span<const uint32_t> args)
{
    if (args.empty()) {
        // Without an argument nothing is evaluated, so Running() is not asked.
        in_.Host().StopSound(nullptr);
        return;
    }
    const QByteArray name = in_.NewProcessString(args[0]);
    if (in_.Running())
        in_.Host().StopSound(in_.Host().GetSound(name));
}

double SoundCommands::Playing(uint32_t argument)
{
    const QByteArray name = in_.NewProcessString(argument);
    // A run that has ended reads as not playing.
    if (!in_.Running())
        return 0;
    return in_.Host().SoundIsPlaying(in_.Host().GetSound(name)) ? 1 : 0;
}
