/*
 * Holds the one installed restorer; a later install replaces the pointer and deletes nothing.
 */
#include "player/editorrestore.h"

namespace {
EditorRestore* installed = nullptr;
}

void EditorRestore::install(EditorRestore* restore)
{
    installed = restore;
}

EditorRestore* EditorRestore::current()
{
    return installed;
}
