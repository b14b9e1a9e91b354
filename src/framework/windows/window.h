#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

// Base of every editor and game window: a frame kind, a place in the
// front-to-back order of open windows, and the framework's window events.
class Window : public QWidget {
    Q_OBJECT
public:
    enum class FrameKind { Document, MovableModal, ModalBox, FloatingPalette, PlainBox, Sheet };

    explicit Window(FrameKind kind, QWidget* parent = nullptr);
    ~Window() override;

    FrameKind frameKind() const { return frameKind_; }

    // Keeps the window from being deleted while its code runs: a close
    // meanwhile deletes it once the last hold has ended. Every event to the
    // window, its widgets and its objects holds it (Handling); whatever runs a
    // window's code from outside its events holds it with one of these.
    class Hold {
    public:
        explicit Hold(Window* window);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<Window> window_;
    };
    bool held() const { return holds_ > 0; }
    // Closed for good: it shows no more, whatever code of it still runs.
    bool closed() const { return closed_; }
    void setVisible(bool visible) override;
    // The window stands in front of that one while both show: a window
    // manager keeps it there through every stacking change (TransientFor). A
    // modal window stands in front of its owner unless told otherwise.
    void setKeptInFrontOf(QWidget* behind);
    // True while the window system's close (a window manager's close button)
    // is to close the window also when a modal window blocks it; Qt drops
    // such a close otherwise.
    virtual bool ClosedWhileBlocked() const { return false; }

    // The delivery of one event: the window whose code it runs (the window
    // the receiver, or its nearest widget ancestor, lies in) is held for it.
    class Handling {
    public:
        explicit Handling(QObject* receiver);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        friend class Window;
        explicit Handling(Window* window);

        Hold hold_;
        QPointer<Window> window_;
        Handling* outer_;
    };
    // False when the window whose event is being delivered is not held.
    static bool handlerHeld();

    // A new window built from the arguments and opened.
    template <class T, class... Args>
    static T* make(Args&&... args);

protected:
    // Runs once after the window has been built, before it shows.
    virtual void Open() {}
    // Asked before the window closes; true keeps it open.
    virtual bool CancelClose() { return false; }
    // The window is closing for good.
    virtual void Close() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void release();
    bool modal() const;
    void declareKeptInFront();

    FrameKind frameKind_;
    // A modal window's owner while it shows: it takes the keyboard back.
    QPointer<QWidget> owner_;
    QPointer<QWidget> keptInFrontOf_;
    int holds_ = 0;
    // Closed while held: deleted when the last hold ends.
    bool deleteWhenReleased_ = false;
    bool closed_ = false;
};

template <class T, class... Args>
T* Window::make(Args&&... args)
{
    T* created = new T(std::forward<Args>(args)...);
    const Hold busy(created);
    static_cast<Window*>(created)->Open();
    return created;
}
