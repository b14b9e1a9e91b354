#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The framework's timer: off, firing once, or firing repeatedly. Its Action
// runs guarded, so an exception in it reaches the application's
// unhandled-exception event and the timer keeps its schedule.
class Timer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(QObject* parent = nullptr);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    int period() const { return period_; }
    void setPeriod(int milliseconds);
    // Starts the current period again.
    void Reset();

    void setAction(std::function<void()> action) { action_ = std::move(action); }

protected:
    virtual void Action();

private:
    void fire();
    void restart();

    QTimer timer_;
    Mode mode_ = Mode::Off;
    int period_ = 1000;
    std::function<void()> action_;
};
