/*
 * Drives the compile dialog as its user would and checks what it shows, refuses and stores. The
 * tests open it over the fixture's document, set its widgets directly, queue answers for the save
 * dialogs and press Compile, then read the project's settings, the built files and `changed`,
 * which counts the settings changes the document announced. Answers have to be queued before the
 * press, because the build runs inside that click and asks for them there. A dialog still found by
 * existingWindow() afterwards means that nothing was stored.
 */
#include "buildfixture.h"

#include "framework/controls/numberfield.h"
#include "framework/controls/selectallfield.h"
#include "support/closeinyield.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using CompileSetupTest = BuildTest;

TEST_F(CompileSetupTest, TheDialogOpensWithTheProjectsSettingsAndFreshChoices)
{
    // Three different digits, so that the joined text below, "2" + "0" + "7" = "207", also shows a
    // mix-up between the version fields.
    game.project->Settings.Ver1 = 2;
    game.project->Settings.Ver2 = 0;
    game.project->Settings.Ver3 = 7;
    game.project->Settings.VerText = QStringLiteral("Demo");
    CompileSetup* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Compile"));
    EXPECT_EQ(dialog->size(), QSize(380, 402));
    EXPECT_EQ(dialog->Creator->text(), QStringLiteral("QVqv"));
    EXPECT_EQ(dialog->v1->text() + dialog->v2->text() + dialog->v3->text(), QStringLiteral("207"));
    EXPECT_EQ(dialog->vtext->text(), QStringLiteral("Demo"));
    EXPECT_TRUE(dialog->Platforms[2]->isChecked());
    EXPECT_FALSE(dialog->Platforms[0]->isChecked());
    EXPECT_FALSE(dialog->sit->isChecked());
    EXPECT_TRUE(dialog->UseJPEG->isChecked());
    EXPECT_EQ(dialog->JPEGQualPop->currentText(), QStringLiteral("Very High Quality"));
    QList<int> tags;
    for (int row = 0; row < dialog->JPEGQualPop->count(); ++row)
        tags << dialog->JPEGQualPop->itemData(row).toInt();
    EXPECT_EQ(tags, QList<int>({512, 768, 1023, 1024}));

    // Compile needs a platform; Quality follows the JPEG box.
    dialog->Platforms[2]->setChecked(false);
    // Windows was unticked from the start, so unticking Macintosh leaves no platform at all;
    // ticking either one enables the button again.
    EXPECT_FALSE(dialog->PushButton1->isEnabled());
    dialog->Platforms[0]->setChecked(true);
    EXPECT_TRUE(dialog->PushButton1->isEnabled());
    dialog->UseJPEG->setChecked(false);
    EXPECT_FALSE(dialog->JPEGQualPop->isEnabled());
    EXPECT_FALSE(dialog->PlainText[9]->isEnabled());

    // Cancel stores nothing; the next opening starts afresh.
    dialog->Creator->setText(QStringLiteral("ABCD"));
    dialog->PushButton2->click();
    EXPECT_EQ(existingWindow<CompileSetup>(), nullptr);
    EXPECT_EQ(game.project->Settings.CreatorCode, QStringLiteral("QVqv"));
    // No event loop runs in a test, so a deferred deletion waits until it is flushed here. The
    // cancelled dialog has to be gone before the next opening, or what follows could read the old
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = open();
    EXPECT_EQ(dialog->Creator->text(), QStringLiteral("QVqv"));
    EXPECT_TRUE(dialog->Platforms[2]->isChecked());
    EXPECT_FALSE(dialog->Platforms[0]->isChecked());
    EXPECT_TRUE(dialog->UseJPEG->isChecked());
    EXPECT_EQ(changed, 0);
}

TEST_F(CompileSetupTest, ReturnPressesCompileAndEscapeNothing)
{
    // The keys are sent to the dialog itself, so its own key handling is tested whatever widget
    // has the focus. Macintosh is ticked on opening, which is why Return gets as far as a save
    // dialog.
    CompileSetup* dialog = open();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &escape);
    EXPECT_NE(existingWindow<CompileSetup>(), nullptr);
    EXPECT_TRUE(dialogs().shown().empty());
    // Compile's save dialog, cancelled.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &enter);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile);
    // With no platform ticked Compile is disabled, and Return must respect that: the count of
    // dialogs shown stays at 1.
    dialog->Platforms[2]->setChecked(false);
    QCoreApplication::sendEvent(dialog, &enter);
    EXPECT_EQ(dialogs().shown().size(), 1u);
}

// The Compile command: the creator code's tests, the builds in order, and
// the settings stored only after every ticked build completed.
TEST_F(CompileSetupTest, CompileChecksTheCreatorCodeBuildsAndStoresTheSettings)
{
    const QString lengthNote = QStringLiteral("Creator codes must be 4 characters in length.");
    const QString macRomanNote =
        QStringLiteral("Creator code used non-MacRoman characters, and has been changed. Please review.");
    // The first two cases stop at the creator code, before any save dialog. The fourth completes
    // the Mac build and cancels the Windows one: B.app stays on disk, yet nothing is stored.
    // `field` and the old settings are compared for refused cases, since a stored case has no
    // dialog left to read.
    const struct {
        const char* name;
        QString creator;
        bool mac, windows;
        QStringList saveAs;  // an empty name cancels
        const char *v1, *v2, *v3;
        QStringList messages;
        QString field;       // the creator field afterwards
        bool stored;
        QStringList built;   // items in the folder afterwards
    } cases[] = {
        {"three characters", QStringLiteral("ABC"), true, false, {}, "1", "0", "0", {lengthNote},
         QStringLiteral("ABC"), false, {}},
        {"no MacRoman form", QStringLiteral("AB\u2713D"), true, false, {}, "1", "0", "0", {macRomanNote},
         QStringLiteral("AB?D"), false, {}},
        {"MacRoman beyond ASCII", QStringLiteral("\u00C9t\u00E9!"), true, false, {QStringLiteral("A")}, "07", "",
         "2", {}, QString(), true, {QStringLiteral("A.app")}},
        {"Windows save cancelled", QStringLiteral("WXYZ"), true, true, {QStringLiteral("B"), QString()}, "1", "2",
         "3", {}, QStringLiteral("WXYZ"), false, {QStringLiteral("B.app")}},
        {"both platforms", QStringLiteral("WXYZ"), true, true, {QStringLiteral("C"), QStringLiteral("C")}, "-5",
         "9", "1.9", {}, QString(), true, {QStringLiteral("C"), QStringLiteral("C.app")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QString::fromLatin1(c.name);
        // A folder for each case, named after it, keeps earlier builds out of the listing that is
        // compared with `built`.
        QDir(dir.path()).mkdir(folder);
        dialogs().reset();
        changed = 0;
        // Known values that differ from what the cases enter: a refused build must leave QVqv and
        // 4 as they are, while the stored cases put 7 and 0 in Ver1.
        game.project->Settings.CreatorCode = QStringLiteral("QVqv");
        game.project->Settings.Ver1 = 4;
        CompileSetup* dialog = open();
        dialog->Creator->setText(c.creator);
        dialog->v1->setText(QString::fromLatin1(c.v1));
        dialog->v2->setText(QString::fromLatin1(c.v2));
        dialog->v3->setText(QString::fromLatin1(c.v3));
        dialog->vtext->setText(QStringLiteral("Info"));
        dialog->Platforms[2]->setChecked(c.mac);
        dialog->Platforms[0]->setChecked(c.windows);
        // Answers are used up in the order queued, the Macintosh dialog first and then the Windows
        // one; a null item cancels its dialog.
        for (const QString& name : c.saveAs)
            dialogs().answerFile(name.isEmpty() ? FolderItem() : FolderItem(path(folder + QLatin1Char('/') + name)));
        dialog->PushButton1->click();
        QStringList messages = dialogs().texts();
        // With the save prompts taken out, what remains are the notes about the creator code,
        // which is all that `messages` lists.
        messages.removeAll(QStringLiteral("Save compiled Macintosh game as:"));
        messages.removeAll(QStringLiteral("Save compiled Windows game as:"));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), c.built);
        EXPECT_EQ(existingWindow<CompileSetup>() == nullptr, c.stored);
        EXPECT_EQ(changed, c.stored ? 1 : 0);
        if (!c.stored) {
            EXPECT_EQ(dialog->Creator->text(), c.field);
            EXPECT_EQ(game.project->Settings.CreatorCode, QStringLiteral("QVqv"));
            EXPECT_EQ(game.project->Settings.Ver1, 4);
            // A refused dialog stays open, and existingWindow() would still find it in the next
            // case.
            delete dialog;
        }
    }
    // What the two complete builds stored.
    EXPECT_EQ(game.project->Settings.CreatorCode, QStringLiteral("WXYZ"));
    // From the last case's fields: "-5" is raised to 0, "9" stays 9, and "1.9" loses its fraction
    // and becomes 1.
    EXPECT_EQ(game.project->Settings.Ver1, 0);
    EXPECT_EQ(game.project->Settings.Ver2, 9);
    EXPECT_EQ(game.project->Settings.Ver3, 1);
    EXPECT_EQ(game.project->Settings.VerText, QStringLiteral("Info"));
}

// A version part is a number from 0 to 255. Values outside are brought to the nearer end ("-5"
// gives 0, "300" gives 255), a fraction is dropped, and text without a number counts as 0, as an
// empty field does.
TEST_F(CompileSetupTest, StoredVersionsAreTheFieldsNumbersInOneByte)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"07", 7}, {"1.9", 1}, {"-5", 0}, {"99", 99}, {"300", 255}, {"x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CompileSetup::VersionValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(CompileSetupTest, ACompleteBuildStoresTheFieldsAndMarksTheProjectChanged)
{
    // The dialog opens with these values and nobody edits them, so the build stores what is
    // already there. It still has to announce one change.
    game.project->Settings.CreatorCode = QStringLiteral("\u00C9t\u00E9!");
    game.project->Settings.Ver1 = 7;
    game.project->Settings.VerText = QStringLiteral("Same");
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Game")}), nullptr);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(game.project->Settings.CreatorCode, QStringLiteral("\u00C9t\u00E9!"));
    EXPECT_EQ(game.project->Settings.Ver1, 7);
    EXPECT_EQ(game.project->Settings.VerText, QStringLiteral("Same"));
    // Four characters must give four bytes: in MacRoman the two accented letters are 0x83 and
    // 0x8E, where UTF-8 would take two bytes for each and make the file 10 bytes long instead of
    // 8.
    EXPECT_EQ(bytes(path(QStringLiteral("Game.app/Contents/PkgInfo"))), QByteArray("APPL\x83t\x8E!"));
    EXPECT_TRUE(bytes(path(QStringLiteral("Game.app/Contents/Info.plist")))
                    .contains("<key>CFBundleVersion</key><string>v7.0.0</string>"));
}

} // namespace

namespace {

// Closed by a timer inside the build's yields, the dialog goes once the build
// has returned; the game is built and the settings are stored all the same.
TEST_F(CompileSetupTest, ADialogClosedInsideTheBuildsYieldsGoesOnceTheBuildHasReturned)
{
    CompileSetup* dialog = open();
    dialog->Platforms[2]->setChecked(true);
    dialog->Platforms[0]->setChecked(false);
    dialogs().answerFile(FolderItem(path(QStringLiteral("Game"))));
    CloseInYield close([] { return existingWindow<CompileSetup>(); });
    // The click returns once the build has, with the request to close made somewhere in between.
    // The dialog must outlive that request, because the build is still running in its click
    // handler.
    close.during([dialog] { QTest::mouseClick(dialog->PushButton1, Qt::LeftButton); });
    ASSERT_TRUE(close.asked());
    // Delivers the deferred deletion that gone() is about to check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(close.gone());
    // The creator code was QVqv before the build too, so this count is what shows that the
    // settings were stored.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(game.project->Settings.CreatorCode, QStringLiteral("QVqv"));
    EXPECT_EQ(bytes(path(QStringLiteral("Game.app/Contents/PkgInfo"))), QByteArray("APPLQVqv"));
}

} // namespace
