#pragma once

#include "played.h"

#include <vector>

// Sounds asked for in one tick, each opening with the chirp of its band (see
// Tracks::chirped), as a recording holds them.
namespace StartGroups {

struct Group {
    // Where each band's opening is heard, in samples; -1 where it is not.
    std::vector<long> starts;
    // The sample of the mark before the statements.
    double asked = 0;
};

// The group asked for after each mark `name` of a play, bands 0 to bands-1:
// their openings looked for from MarkLate before the mark to the next such
// mark, or to the "done" mark after the last. Nothing when the recording is
// not whole.
std::vector<Group> found(const Played& played, const char* name, int bands);

// Prints a line of `title` and the groups: the spread of their starts (the
// median, the max and how many spread more than a mixer's piece), each band's
// start after band 0's (described[band] names it), and how long after its
// mark band 0 is heard (an upper bound: the recording's own lag counts).
void print(const char* title, const std::vector<Group>& groups, const std::vector<const char*>& described);

}
