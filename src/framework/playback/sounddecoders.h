#pragma once

// The decoders of the compressed formats sounds come in build tables the
// first time one opens in the process: several milliseconds of a processor,
// far more on a busy machine. Readied once ahead of a game's first sound, so
// that it starts as soon as later ones.
class SoundDecoders {
public:
    static void ready();
};
