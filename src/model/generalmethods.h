#pragma once

class FolderItem;
class Project;
class QVCard;

// The open and save commands on the project of the installed ProjectWindow:
// the one place where what the reader, the checks and the file found is
// shown to the author, and where an old file's dropped styles are asked about.
class GeneralMethods
{
public:
    // Reads the project file and, only when it reads completely, replaces the
    // open project with it and shows it at card 1. A refused or damaged file
    // leaves the open project as it was. True when the project was opened.
    static bool open(const FolderItem& file);
    // Saves the open project to its file, asking for one when it has none.
    // Nothing is written unless the whole project can be; the previous file
    // survives a failed write. True when the file was written.
    static bool save();
    // Gives a card added to the project the project's new-card defaults and
    // eight fresh buttons, numbered 1 to 8, enabled and visible.
    static void InitCard(const Project& project, QVCard& card);
};
