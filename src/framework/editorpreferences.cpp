/*
 * Creates the shared preferences on first use and returns a reference.
 */
#include "framework/editorpreferences.h"

EditorPreferences& EditorPreferences::current()
{
    static EditorPreferences preferences;
    return preferences;
}
