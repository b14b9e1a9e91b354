/*
 * Trims the typed text and shows it in an error message; checking the range is left to the caller.
 */
#include "editor/document/invalidfontsizeerror.h"

#include "framework/dialogs/dialogtools.h"

void InvalidFontSizeError(const QString& typed)
{
    DialogTools::FatalVerbose(QStringLiteral("Sorry, ") + typed.trimmed() + QStringLiteral(" is not a valid font size."),
                              QStringLiteral("Valid font sizes are 1 through 256."));
}
