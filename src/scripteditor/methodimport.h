#pragma once

#include <functional>

class FolderItem;
class Project;

// Bringing a method file into a project, for the global script editor's
// Import and for a method file opened from outside.
class MethodImport {
public:
    // Appends the file's method to the project, repaired where its name
    // needs it, and hands its number to added; then shows the notes on the
    // repairs. A full project or an unreadable file is reported and nothing
    // is added.
    static void Import(Project& project, const FolderItem& file, const std::function<void(int number)>& added);
};
