#pragma once

#include <QApplication>
#include <QPointer>

class Application;

// The Qt application under the framework: every event passes here, so an
// exception that escapes a handler ends at the application's unhandled-exception
// event, paints are marked for Framework::yield, the window whose code an event
// runs is held while it runs, the cancel chord reaches no control, a one-line
// field pastes within a paste's bounds (FieldPaste), and quit requests from
// the window system take the application's quit sequence. Events of other
// threads go to their receivers untouched.
class Runtime : public QApplication {
    Q_OBJECT
public:
    Runtime(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application object that takes the quit requests; it sets itself
    // when made.
    void setApplication(Application* application);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<Application> application_;
};
