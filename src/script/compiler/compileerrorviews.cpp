/*
 * Holds the one process-wide pointer to the installed views; installing replaces it and frees
 * nothing.
 */
#include "script/compiler/compileerrorviews.h"

namespace {
CompileErrorViews* installedViews = nullptr;
}

CompileErrorViews::~CompileErrorViews() = default;

CompileErrorViews* CompileErrorViews::installed()
{
    return installedViews;
}

void CompileErrorViews::install(CompileErrorViews* views)
{
    installedViews = views;
}
