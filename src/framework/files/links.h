#pragma once

// How the symbolic links of a path are taken. Followed: as the system takes
// them. Refused: the path is a real path, checked with every link resolved,
// so a link found in it now was put there since; nothing is opened, written
// or deleted through it, and what is reached is what was checked.
enum class Links { Followed, Refused };
