/*
 * Turns a colour number into a colour: a fixed table answers for 0 to 8, an error message for
 * negative numbers and a picker for higher ones. The message and a picker without a result both
 * end in the caller's previous colour.
 */
#include "editor/document/colorpalette.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"

QColor ColorPalette::colour(int number)
{
    static const QColor colours[Count] = {
        QColor(0, 0, 0),     QColor(0, 0, 255), QColor(0, 255, 255), QColor(91, 163, 30),    QColor(92, 61, 37),
        QColor(255, 0, 255), QColor(255, 0, 0), QColor(255, 255, 0), QColor(255, 255, 255),
    };
    return number >= 0 && number < Count ? colours[number] : colours[0];
}

QColor ColorPalette::getcolor(int number, const QColor& previous)
{
    // Declared ahead of the branches so that it lasts through whichever dialog opens.
    CursorServices::ModalScope noWaitCursor;
    if (number < 0) {
        DialogTools::FatalVerbose(QStringLiteral("Invalid value passed to GetColor: %1.").arg(number),
                                  QStringLiteral("Color has been set to previous."));
        return previous;
    }
    if (number < Count)
        return colour(number);
    return DialogTools::PickColor(QStringLiteral("Select a color:"), previous).value_or(previous);
}
