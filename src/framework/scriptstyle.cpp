/*
 * Keeps the one shared ScriptStyle, built on the first call.
 */
#include "framework/scriptstyle.h"

ScriptStyle& ScriptStyle::current()
{
    static ScriptStyle style;
    return style;
}
