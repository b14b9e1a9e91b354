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
};
