/*
 * Builds the one shared sender of the order signal at first use.
 */
#include "framework/windows/windoworderchanges.h"

WindowOrderChanges& WindowOrderChanges::instance()
{
    static WindowOrderChanges changes;
    return changes;
}
