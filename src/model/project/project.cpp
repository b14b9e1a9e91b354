/*
 * Starts a project with 21 empty global scripts, indexed 0 to 20.
 */
#include "model/project/project.h"

Project::Project() : GlobalScripts(GlobalEventCount)
{
}
