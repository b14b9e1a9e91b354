/*
 * Answers through one pointer which card editor is in use, falling back on a plain CardEditor
 * while none is installed, and gives the base colour lookup and the message for an unknown card
 * number.
 */
#include "shell/cardeditor.h"

#include "framework/dialogbackend.h"
#include "framework/dialogtools.h"

namespace {
CardEditor* installed = nullptr;
}

CardEditor::~CardEditor() = default;

QColor CardEditor::getcolor(qint32 number, const QColor& previous)
{
    static const QColor colours[] = {
        QColor(0, 0, 0),       QColor(0, 0, 255),   QColor(0, 255, 255), QColor(91, 163, 30), QColor(92, 61, 37),
        QColor(255, 0, 255),   QColor(255, 0, 0),   QColor(255, 255, 0), QColor(255, 255, 255),
    };
    if (number < 0) {
        DialogTools::FatalVerbose(QStringLiteral("Invalid value passed to GetColor: %1.").arg(number),
                                  QStringLiteral("Color has been set to previous."));
        // The colour table is never indexed with a negative number.
        return previous;
    }
    if (number <= 8)
        return colours[number];
    // When the picker yields no colour, the previous one is kept.
    return DialogBackend::current().pickColor(QStringLiteral("Select a color:"), previous).value_or(previous);
}

void CardEditor::InvalidCardError(const QString& typed)
{
    const ProjectPtr open = project();
    const qint32 cards = open ? open->Settings.numcards : 0;
    DialogTools::FatalVerbose(
        QStringLiteral("Sorry, ") + typed.trimmed() + QStringLiteral(" is not a valid card for this project."),
        QStringLiteral("Valid cards for this project are 1 through %1. To add more cards, please use the Game "
                       "Setup window.")
            .arg(cards));
}

CardEditor& CardEditor::current()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static CardEditor standIn;
    return installed ? *installed : standIn;
}

void CardEditor::install(CardEditor* editor)
{
    installed = editor;
    // Both registrations change together, so that the model and the shell do not reach different
    // windows.
    ProjectWindow::install(editor);
}
