/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "script/compiler/compileprogress.h"

CompileProgress::~CompileProgress() = default;
