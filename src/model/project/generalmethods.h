#pragma once

class Project;
class QVCard;

// What a card added to a project starts with.
class GeneralMethods
{
public:
    // Gives a card added to the project the project's new-card defaults and
    // eight fresh buttons, numbered 1 to 8, enabled and visible.
    static void InitCard(const Project& project, QVCard& card);
};
