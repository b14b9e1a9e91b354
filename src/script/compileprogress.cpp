/*
 * Gives the destructor of CompileProgress its definition outside the class.
 */
#include "script/compileprogress.h"

CompileProgress::~CompileProgress() = default;
