#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class FolderItem;
class QWidget;

// The movie player control of a window: one movie file at a time, placed on
// its parent, shown or hidden, played, stopped and looped. The place and the
// settings are plain state here; an implementation shows them.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // Opens the file as the movie and returns once it has loaded or proved to
    // be no movie; false leaves the player without a movie. The file is
    // opened once, as a regular file and refusing links when the item does,
    // and the movie is read from that open file, never by its path again.
    virtual bool OpenMovie(const FolderItem& file) = 0;
    // The player holds no movie afterwards.
    virtual void CloseMovie() = 0;
    virtual bool HasMovie() const = 0;
    // The movie's length in milliseconds; 0 without a movie.
    virtual int64_t Duration() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    int32_t Top() const { return rect_.top(); }
    int32_t Left() const { return rect_.left(); }
    int32_t Width() const { return rect_.width(); }
    int32_t Height() const { return rect_.height(); }
    bool Visible() const { return visible_; }
    void setTop(int32_t top);
    void setLeft(int32_t left);
    void setWidth(int32_t width);
    void setHeight(int32_t height);
    void setVisible(bool visible);

    // The control takes the movie's own size when a movie opens.
    bool AutoResize = true;
    // The controller kind the author asked for: 0 none, 1 a play/pause
    // button, any other a play/pause button and a position slider; shown in
    // the strip of ControllerHeight pixels at the bottom of the place.
    int32_t Controller = 0;
    static constexpr int32_t ControllerHeight = 16;
    // At its end a looping movie starts again; read while it plays.
    bool Looping = false;

    using Factory = std::function<std::unique_ptr<MoviePlayer>(QWidget* parent)>;
    // A new player on the parent from the installed factory; a Qt Multimedia
    // player when none is installed. Tests install players that show nothing.
    static std::unique_ptr<MoviePlayer> create(QWidget* parent);
    // An empty factory restores the Qt Multimedia player.
    static void setFactory(Factory factory);

protected:
    // The control shows the current place, size and visibility.
    virtual void placementChanged() {}
    // An opened movie's own size; the control takes it under AutoResize,
    // with room below the picture for the controller when it has one.
    void movieSized(int32_t width, int32_t height);

private:
    QRect rect_;
    bool visible_ = false;
};
