#include "script/compileprogress.h"

namespace {
CompileProgress* installed = nullptr;
}

CompileProgress::~CompileProgress() = default;

CompileProgress& CompileProgress::current()
{
    static CompileProgress standIn;
    return installed ? *installed : standIn;
}

void CompileProgress::install(CompileProgress* progress)
{
    installed = progress;
}
