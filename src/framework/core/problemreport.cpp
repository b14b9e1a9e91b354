#include "framework/core/problemreport.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/runtimeexception.h"

ProblemReport ProblemReport::unexpected(const std::exception& error, const QString& place)
{
    if (dynamic_cast<const EndException*>(&error))
        return {};
    return {QStringLiteral("Sorry, an unexpected \"") + DialogTools::ErrorToString(error)
                + QStringLiteral("\" has occurred in ") + place + QStringLiteral("."),
            QStringLiteral("Please contact Viririv support.")};
}
