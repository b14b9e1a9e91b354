#pragma once

#include <array>

class Window;

// The four floating palettes of the editor, in the order in which they are
// shown and hidden. Each is looked up among the open windows by its class
// name; looking one up never creates it, so a palette the author closed (or
// one that is not part of the program) is simply not found.
class Palettes {
public:
    enum class Kind { Tools, Media, Information, Properties };
    static constexpr std::array<Kind, 4> Order = {Kind::Tools, Kind::Media, Kind::Information, Kind::Properties};

    // The open palette of that kind, or nullptr.
    static Window* existing(Kind kind);
    // True when the window is one of the four palettes.
    static bool isPalette(const Window* window);
    // The palette's open flag in WindowModule.
    static bool& openFlag(Kind kind);
    static const char* className(Kind kind);
};
