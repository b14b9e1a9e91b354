/*
 * Keeps one program-wide pointer to the installed window; installing another replaces it without
 * deleting the first.
 */
#include "model/projectwindow.h"

namespace {

ProjectWindow* installed = nullptr;

} // namespace

ProjectWindow::~ProjectWindow() = default;

ProjectWindow* ProjectWindow::instance()
{
    return installed;
}

void ProjectWindow::install(ProjectWindow* window)
{
    installed = window;
}
