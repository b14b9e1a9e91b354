#include "framework/core/modalloop.h"
#include "framework/dialogs/qtdialogbackend.h"
#include "freshquitstate.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// Waits inside each other, as a game's timer opens an alert over the prompt
// that a script waits on: a question over the alert, and over that a dialog
// asking a question of its own (as a save dialog asks before replacing).
// Closing what is waited on ends every wait, the innermost first, each with
// its cancel answer, the dialog's own question too.
TEST(ModalLoop, ClosingAllEndsEveryWaitWithItsCancelAnswer)
{
    clearPendingQuit();
    QtDialogBackend dialogs;
    QStringList ended;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                QDialog dialog;
                QTimer::singleShot(0, &dialog, [&] {
                    QTimer::singleShot(0, [] { ModalLoop::closeAll(); });
                    const auto answer = QMessageBox::question(&dialog, QString(), QStringLiteral("Replace it?"));
                    ended << (answer == QMessageBox::No ? QStringLiteral("kept") : QStringLiteral("replaced"));
                });
                const int result = ModalLoop::exec(&dialog);
                ended << (result == QDialog::Rejected ? QStringLiteral("rejected") : QStringLiteral("accepted"));
            });
            ended << dialogs.ask({DialogBackend::Icon::Caution, QStringLiteral("Go on?"), QString(),
                                  QStringLiteral("Go On"), QStringLiteral("Stop"), QStringLiteral("Later")});
        });
        dialogs.alert(DialogBackend::Icon::Note, QStringLiteral("A note"));
        ended << QStringLiteral("alert");
    });
    const std::optional<QString> typed =
        dialogs.promptText({QStringLiteral("Your name?"), QStringLiteral("Ann"), QStringLiteral("Question"), 0, false});
    ended << typed.value_or(QStringLiteral("cancelled"));
    EXPECT_EQ(ended, QStringList({QStringLiteral("kept"), QStringLiteral("rejected"), QStringLiteral("Stop"),
                                  QStringLiteral("alert"), QStringLiteral("cancelled")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
