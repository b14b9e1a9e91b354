/*
 * Hands out the installed back end, or else a Qt one built on first use and then kept.
 */
#include "framework/dialogbackend.h"

#include "framework/qtdialogbackend.h"

namespace {
DialogBackend* installed = nullptr;
}

DialogBackend& DialogBackend::current()
{
    if (installed)
        return *installed;
    static QtDialogBackend qtBackend;
    return qtBackend;
}

void DialogBackend::install(DialogBackend* backend)
{
    installed = backend;
}
