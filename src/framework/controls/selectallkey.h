#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

// The Select All command key of the editor's text controls: the menu
// command, asked of the control first while it has the focus.
namespace SelectAllKey {
// True when the event was that key and has been handled.
bool handle(const QWidget* control, QKeyEvent* event, const std::function<bool()>& selectAll);
}
