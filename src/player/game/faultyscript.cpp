#include "player/game/faultyscript.h"

#include "framework/dialogs/dialogtools.h"
#include "player/interpreter/runlocation.h"
#include "script/compiler/compileerrorviews.h"

void FaultyScript::Show(const RunLocation& location, int32_t line, const QString& message)
{
    if (!location.script()) {
        DialogTools::FatalVerbose(QStringLiteral("Location not recognized. Open ") + location.text() +
                                      QStringLiteral(" to diagnose the problem."),
                                  QStringLiteral("This will be fixed in the next version."));
        return;
    }
    if (CompileErrorViews* views = CompileErrorViews::installed())
        views->ShowBadScript(*location.script(), line, message.toUtf8());
}
