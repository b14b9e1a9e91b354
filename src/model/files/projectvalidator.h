#pragma once

#include "framework/core/result.h"

class Project;

// Checks, before anything is written, that every text, count and record of
// a project fits its field in the project file. Reports the first that does
// not as the problem.
class ProjectValidator
{
public:
    static Result<void> CanSave(const Project& project);
    // Every sound holds data; otherwise says which does not.
    static Result<void> SoundsHaveData(const Project& project);
    // The game's starting card is one of the project's cards; otherwise says
    // so, before a run or a build starts from it.
    static Result<void> StartCardExists(const Project& project);
};
