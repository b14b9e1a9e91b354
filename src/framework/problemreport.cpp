/*
 * Words the report for an unexpected exception from its own text and the place; an EndException,
 * or a subclass of it, gives an empty report.
 */
#include "framework/problemreport.h"

#include "framework/dialogtools.h"
#include "framework/runtimeexception.h"

ProblemReport ProblemReport::unexpected(const std::exception& error, const QString& place)
{
    if (dynamic_cast<const EndException*>(&error))
        return {};
    return {QStringLiteral("Sorry, an unexpected \"") + DialogTools::ErrorToString(error)
                + QStringLiteral("\" has occurred in ") + place + QStringLiteral("."),
            QStringLiteral("Please contact Viririv support.")};
}
