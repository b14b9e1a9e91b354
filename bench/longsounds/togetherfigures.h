#pragma once

#include "played.h"

namespace TogetherFigures {

// Prints what a play of the together game (see togethergame.h) tells: the
// spread of the four starts asked for in one tick and each start after the
// WAV's, over the repeats, and how long after its PLAYSOUND a ten-minute MP3
// played for the first time is heard.
void print(const Played& played);

}
