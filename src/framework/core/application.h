#pragma once

#include <QObject>
#include <exception>

class FolderItem;

// The single application object: the application-wide events and the quit
// sequence. Subclassed once by the program.
class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static Application* current();

    // Delivers Event_Open once the event loop runs, then runs the loop until
    // a quit goes ahead; returns the exit status.
    int Run();

    // The quit request: asks Event_CancelClose, and only when that returns
    // false runs Event_Close and ends the event loop. Returns true when the
    // quit goes ahead.
    bool Quit(int status = 0);
    bool quitting() const { return quitting_; }

    // Hands an exception that nothing else caught to Event_UnhandledException;
    // true when it was handled there.
    bool handleUnhandledException(const std::exception& error);

    void deliverOpenDocument(const FolderItem& file);

protected:
    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_OpenDocument(const FolderItem& file) {}
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_UnhandledException(const std::exception& error) { return false; }

private:
    void applicationStateChanged(Qt::ApplicationState state);

    bool quitting_ = false;
    bool askingToQuit_ = false;
    bool inExceptionHandler_ = false;
    bool active_ = false;
};
