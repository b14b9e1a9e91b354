#pragma once

#include <QPointer>
#include <array>
#include <functional>

class Information;
class MainWin;
class PropertiesEditor;
class ToolbarWin;
class Window;

// The four floating palettes that follow the card editor window, in the
// order in which they are shown and hidden. The window owns this list: the
// tool, information and properties palettes are made for it and enrol here,
// and the media palette, from a library beside this one, is handed in by
// whoever makes it. Looking one up never makes it, so a palette the author
// closed (or one that is not part of the program) is simply not found.
class Palettes {
public:
    enum class Kind { Tools, Media, Information, Properties };
    static constexpr std::array<Kind, 4> Order = {Kind::Tools, Kind::Media, Kind::Information, Kind::Properties};

    explicit Palettes(MainWin& editor);
    ~Palettes();

    // The open palette of that kind, or nullptr.
    Window* existing(Kind kind) const;
    ToolbarWin* tools() const;
    Information* information() const;
    PropertiesEditor* properties() const;
    // True when the window is one of the four palettes.
    bool isPalette(const Window* window) const;

    // The palette, made, opened and shown when none is open.
    ToolbarWin& showTools();
    Information& showInformation();
    PropertiesEditor& showProperties();

    // A palette made for the window enrols on construction.
    void enrol(ToolbarWin* tools);
    void enrol(Information* information);
    void enrol(PropertiesEditor* properties);
    // How the open media palette is found; none while unset.
    void setMedia(std::function<Window*()> media) { media_ = std::move(media); }

    // The palette's open flag in the card editor window's settings.
    bool& openFlag(Kind kind) const;

private:
    MainWin& editor_;
    QPointer<ToolbarWin> tools_;
    QPointer<Information> information_;
    QPointer<PropertiesEditor> properties_;
    std::function<Window*()> media_;
};
