#include "editorfixture.h"

#include "model/rtf/rtfreader.h"

#include <QTextCursor>

namespace {
class NavigationTest : public EditorTest {};

QString storedText(const QVCardPtr& card)
{
    return RtfReader::read(card->RTFText).plainText();
}

TEST_F(NavigationTest, CardsOutsideTheProjectAreReportedAndChangeNothing)
{
    MainWin* window = open(cardProject(10));
    window->GoToCard(4);
    window->textArea()->setPlainText(QStringLiteral("typed, not stored"));
    window->SetAltered(false);
    const QByteArray stored = window->cardDocument().project()->Cards[4]->RTFText;
    for (int n : {0, -3, 11}) {
        dialogs().reset();
        window->GoToCard(n);
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Invalid card passed to GoToCard: %1.\n\n"
                                                                "This may indicate a bug in Viririv.")
                                                     .arg(n)});
        EXPECT_EQ(window->cardNumber(), 4);
        EXPECT_EQ(title(*window), QStringLiteral("Untitled - Card 4"));
        EXPECT_EQ(text(*window), QStringLiteral("typed, not stored"));
        EXPECT_EQ(window->cardDocument().project()->Cards[4]->RTFText, stored);
        EXPECT_FALSE(window->GetAltered());
        EXPECT_FALSE(window->cardDocument().disregardsAlterations());
    }
}

TEST_F(NavigationTest, WalkingTenCardsShowsEachAndChangesNothing)
{
    ProjectPtr project = cardProject(10);
    project->MyDocument = FolderItem(QStringLiteral("/tmp/Castle"));
    MainWin* window = open(project);
    std::vector<QByteArray> before;
    for (const QVCardPtr& card : project->Cards)
        before.push_back(card->RTFText);
    for (int n = 2; n <= 10; ++n) {
        window->GoToCard(window->cardNumber() + 1);
        EXPECT_EQ(title(*window), QStringLiteral("Castle - Card %1").arg(n));
        EXPECT_EQ(text(*window), QStringLiteral("Card %1").arg(n));
    }
    for (int n = 9; n >= 1; --n) {
        window->GoToCard(window->cardNumber() - 1);
        EXPECT_EQ(text(*window), QStringLiteral("Card %1").arg(n));
    }
    EXPECT_FALSE(window->GetAltered());
    EXPECT_FALSE(window->isWindowModified());
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(project->Cards[n]->RTFText, before[size_t(n - 1)]) << n;
}

TEST_F(NavigationTest, LeavingACardStoresItsEditedTextAndMarksTheProject)
{
    MainWin* window = open(cardProject(4));
    window->GoToCard(3);
    window->textArea()->setPlainText(QStringLiteral("Card three, edited"));
    window->GoToCard(4);
    EXPECT_EQ(storedText(window->cardDocument().project()->Cards[3]), QStringLiteral("Card three, edited"));
    EXPECT_EQ(text(*window), QStringLiteral("Card 4"));
    EXPECT_TRUE(window->GetAltered());
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(NavigationTest, GoingToTheCardShownReloadsItsStoredText)
{
    MainWin* window = open(cardProject(3));
    window->GoToCard(2);
    window->textArea()->setPlainText(QStringLiteral("not kept"));
    window->GoToCard(2);
    EXPECT_EQ(text(*window), QStringLiteral("Card 2"));
    EXPECT_EQ(storedText(window->cardDocument().project()->Cards[2]), QStringLiteral("Card 2"));
}

TEST_F(NavigationTest, AWidePictureCardNeverTakesAnotherCardsText)
{
    ProjectPtr project = cardProject(3);
    project->Cards[2]->WidePicture = true;
    const QByteArray wideText = project->Cards[2]->RTFText;
    MainWin* window = open(project);
    window->GoToCard(2);
    EXPECT_TRUE(window->textArea()->isHidden());
    EXPECT_TRUE(window->textFrame()->isHidden());
    EXPECT_EQ(window->canvas()->width(), 540);
    window->GoToCard(3);
    EXPECT_EQ(project->Cards[2]->RTFText, wideText);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(NavigationTest, TextIsNeverStoredIntoACardOfAReplacingProject)
{
    MainWin* window = open(cardProject(5));
    window->GoToCard(5);
    window->textArea()->setPlainText(QStringLiteral("old project's card 5"));
    // As the readers do before they put another project in.
    window->document().setChanged(false);
    ProjectPtr replacing = cardProject(5);
    const QByteArray fifth = replacing->Cards[5]->RTFText;
    window->setProject(replacing);
    window->GoToCard(1);
    EXPECT_EQ(replacing->Cards[5]->RTFText, fifth);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(NavigationTest, TextTooLongForTheFileIsRefusedAndTheCardKeepsItsText)
{
    MainWin* window = open(cardProject(2));
    const QByteArray former = window->cardDocument().project()->Cards[1]->RTFText;
    window->textArea()->setPlainText(QString(70000, QLatin1Char('x')));
    window->SetAltered(false);
    dialogs().reset();
    window->SaveTextData();
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QStringLiteral("The text of card 1 is too long to be stored.")));
    EXPECT_EQ(window->cardDocument().project()->Cards[1]->RTFText, former);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(NavigationTest, CardButtonsAndFramesFollowTheCard)
{
    ProjectPtr project = cardProject(2);
    project->Cards[2]->FramePict = false;
    project->Cards[2]->FrameTxt = false;
    project->Cards[2]->BGColor = QColor(10, 20, 30);
    project->Cards[2]->Buttons[3]->Caption = QStringLiteral("Go on");
    project->Cards[2]->Buttons[3]->Bold = true;
    project->Cards[2]->Buttons[3]->Enabled = false;
    MainWin* window = open(project);
    window->GoToCard(2);
    EXPECT_TRUE(window->pictureFrame()->isHidden());
    EXPECT_TRUE(window->textFrame()->isHidden());
    EXPECT_FALSE(window->textArea()->isHidden());
    EXPECT_EQ(window->surface()->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(window->GameButton(2)->text(), QStringLiteral("Go on"));
    EXPECT_TRUE(window->GameButton(2)->font().bold());
    EXPECT_TRUE(window->GameButton(2)->isEnabled());
    window->GoToCard(1);
    EXPECT_FALSE(window->pictureFrame()->isHidden());
    EXPECT_FALSE(window->textFrame()->isHidden());
    EXPECT_FALSE(window->GameButton(2)->font().bold());
}

TEST_F(NavigationTest, OutsideTheProjectThereIsNoCurrentCard)
{
    MainWin* window = open(cardProject(2));
    window->cardDocument().project()->Cards[2]->Picture = Picture::create(4, 3);
    for (int n : {0, 3}) {
        SCOPED_TRACE(n);
        window->cardDocument().setCardNumber(n);
        EXPECT_EQ(window->CurrentCard(), nullptr);
        EXPECT_EQ(window->cardDocument().CardPicture(), nullptr);
    }
    window->cardDocument().setCardNumber(2);
    EXPECT_EQ(window->CurrentCard(), window->cardDocument().project()->Cards[2]);
    EXPECT_EQ(window->cardDocument().CardPicture(), window->cardDocument().project()->Cards[2]->Picture);
}

TEST_F(NavigationTest, ChangedFlagIgnoresEverythingWhileDisregarding)
{
    MainWin* window = open(cardProject(1));
    window->cardDocument().setDisregardAlterations(true);
    window->SetAltered(true);
    EXPECT_FALSE(window->GetAltered());
    window->cardDocument().setDisregardAlterations(false);
    window->SetAltered(true);
    window->cardDocument().setDisregardAlterations(true);
    window->SetAltered(false);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_TRUE(window->isWindowModified());
    window->cardDocument().setDisregardAlterations(false);
}

TEST_F(NavigationTest, TheTitleFollowsTheDocumentsFile)
{
    MainWin* window = open(cardProject(3));
    window->GoToCard(2);
    window->document().setFile(FolderItem(QStringLiteral("/tmp/Castle.qvproj")));
    EXPECT_EQ(title(*window), QStringLiteral("Castle.qvproj - Card 2"));
    window->document().setFile(FolderItem());
    EXPECT_EQ(title(*window), QStringLiteral("Untitled - Card 2"));
}
}
