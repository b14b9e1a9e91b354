#pragma once

#include "model/project/project.h"

#include <memory>

// A project of the given number of blank cards, starting at card 1.
inline ProjectPtr smallProject(int cards)
{
    auto project = std::make_shared<Project>();
    project->Settings.CreatorCode = QStringLiteral("QVqv");
    project->Settings.numcards = cards;
    project->Settings.begincard = 1;
    for (int i = 0; i < cards; ++i)
        project->Cards.append(std::make_shared<QVCard>());
    return project;
}
