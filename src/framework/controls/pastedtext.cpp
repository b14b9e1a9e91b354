/*
 * Turns the accepted formats into a ranked list of choices, has PasteChoice read the source within
 * MaxBytes, and hands the result to the caller as data it owns. A failure becomes a queued message
 * and a null result, so callers need only test for null.
 */
#include "framework/controls/pastedtext.h"

#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/core/framework.h"
#include "framework/dialogs/dialogtools.h"

#include <QCoreApplication>
#include <QMimeData>

QStringList PastedText::formats(bool richText)
{
    if (richText)
        return {QStringLiteral("text/html"), QStringLiteral("text/plain")};
    return {QStringLiteral("text/plain")};
}

std::unique_ptr<QMimeData> PastedText::taken(const QMimeData* source, bool richText)
{
    if (!source)
        return nullptr;
    QList<PasteChoice::Kind> kinds;
    // Each format becomes a kind of its own, which keeps the order of formats().
    for (const QString& format : formats(richText))
        kinds.append({{format}});
    Result<std::unique_ptr<QMimeData>> taken = PasteChoice::take(*source, kinds, MaxBytes);
    // Another program's drop that brings nothing says so.
    if (taken && !*taken && OtherProgramDrag::holds(*source))
        taken = PasteChoice::noText(PasteChoice::Action::Drop);
    // The problem is copied into the queued call, since the result is gone by the time that runs.
    if (!taken) {
        // Told after the paste, outside the area's own handling of it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [problem = taken.problem()] {
                Framework::guard([&] { DialogTools::FatalVerbose(problem.message, problem.explanation); });
            },
            Qt::QueuedConnection);
        return nullptr;
    }
    return std::move(*taken);
}
