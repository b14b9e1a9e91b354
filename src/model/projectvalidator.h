#pragma once

#include "framework/problemreport.h"

class Project;

// Checks, before anything is written, that every text, count and record of
// a project fits its field in the project file. Reports the first that does
// not; nothing found when the project can be saved.
class ProjectValidator
{
public:
    static ProblemReport CanSave(const Project& project);
    // Every sound holds data; otherwise says which does not.
    static ProblemReport SoundsHaveData(const Project& project);
    // The game's starting card is one of the project's cards; otherwise says
    // so, before a run or a build starts from it.
    static ProblemReport StartCardExists(const Project& project);
};
