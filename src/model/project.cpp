/*
 * Builds a project whose GlobalScripts is constructed from GlobalEventCount.
 */
#include "model/project.h"

Project::Project() : GlobalScripts(GlobalEventCount)
{
}
