#pragma once

class Project;

// Checks, before anything is written, that every text, count and record of
// a project fits its field in the project file. Reports the first that does
// not and answers false.
class ProjectValidator
{
public:
    static bool CanSave(const Project& project);
    // Every sound holds data; otherwise says which does not and answers false.
    static bool SoundsHaveData(const Project& project);
};
