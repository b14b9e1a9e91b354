/*
 * Checks the about window as reached through the menu command: that one window is opened and
 * reused, which lines of its text are bold, and how its version line is made. A test gets the
 * window from openAbout(), then reads its controls or puts its own text into EditField1 and runs
 * EditField1_Open() on it. boldLines() turns the styled text into one flag per line for
 * comparison.
 */
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "shell/dialogs/thenewaboutwindow.h"
#include "shell/editormenu.h"
#include "shellfixture.h"
#include "support/openwindow.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextEdit>

namespace {
// The destructor removes a window that a test left open, so the next test starts without one; if
// it was closed already, there is nothing to delete.
class AboutWindowTest : public ShellTest {
protected:
    ~AboutWindowTest() override { delete existingWindow<TheNewAboutWindow>(); }

    TheNewAboutWindow* openAbout()
    {
        // EXPECT rather than ASSERT, because a fatal googletest assertion cannot be used in a
        // function that returns a value. Callers therefore check the result for null themselves.
        EXPECT_TRUE(MenuHandlers::dispatch(QStringLiteral("aabout")));
        return existingWindow<TheNewAboutWindow>();
    }
};

// For each line: is every character of it bold?
std::vector<bool> boldLines(const QTextEdit& edit)
{
    std::vector<bool> result;
    for (QTextBlock line = edit.document()->begin(); line.isValid(); line = line.next()) {
        // An empty line has no fragments, so the loop would leave a starting value of true; it
        // counts as not bold instead.
        bool bold = !line.text().isEmpty();
        for (auto fragment = line.begin(); !fragment.atEnd(); ++fragment)
            bold = bold && fragment.fragment().charFormat().fontWeight() >= QFont::Bold;
        result.push_back(bold);
    }
    return result;
}
}

TEST_F(AboutWindowTest, TheAboutCommandOpensOneWindowAndBringsItBack)
{
    TheNewAboutWindow* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->EditField1->parentWidget()->size(), QSize(284, 326));
    EXPECT_EQ(about->frameKind(), Window::FrameKind::Document);
    EXPECT_EQ(about->StaticText2->text(), QStringLiteral("Viririv"));
    // The window must not come up as one of the dialogs that the fixture records.
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(openAbout(), about);

    // File > Close is enabled while it is in front, and closes it.
    MenuHandlers::EnableMenuItems();
    EXPECT_TRUE(bar.find(MenuItemNames::FileClose)->Enabled());
    EXPECT_TRUE(MenuHandlers::dispatch(MenuItemNames::FileClose));
    EXPECT_EQ(existingWindow<TheNewAboutWindow>(), nullptr);
}

TEST_F(AboutWindowTest, LinesWithAColonAreBoldAsAWhole)
{
    const struct {
        const char* text;
        std::vector<bool> bold;
    } cases[] = {
        {"Credits:\r        Someone\r\rMore:\r        Another", {true, false, false, true, false}},
        // A colon mid-line makes the whole line bold.
        {"Time: 10 to 12 o'clock\rplain", {true, false}},
        // A heading that ends an earlier, longer line is bold at its own line too.
        {"Sound and Music:\r        x\rMusic:\r        y", {true, false, true, false}},
        {"no headings\r        at all", {false, false}},
    };
    TheNewAboutWindow* about = openAbout();
    ASSERT_NE(about, nullptr);
    for (const auto& c : cases) {
        about->EditField1->setPlainText(QString::fromLatin1(c.text).replace(QChar(13), QLatin1Char('\n')));
        // Run by hand on each new text, so one window serves for the whole table. It has to leave
        // the caret at the start.
        about->EditField1_Open();
        EXPECT_EQ(boldLines(*about->EditField1), c.bold) << c.text;
        EXPECT_EQ(about->EditField1->textCursor().position(), 0);
    }
}

TEST_F(AboutWindowTest, TheCreditsAreHeadingsWithIndentedLines)
{
    TheNewAboutWindow* about = openAbout();
    ASSERT_NE(about, nullptr);
    const QStringList lines = about->EditField1->toPlainText().split(QLatin1Char('\n'));
    const std::vector<bool> bold = boldLines(*about->EditField1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        EXPECT_TRUE(line.isEmpty() || line.endsWith(QLatin1Char(':')) || line.startsWith(QString(8, QLatin1Char(' '))))
            << line.toStdString();
        // Stricter than the rule tested above: a credit with a colon in mid-line would be bold
        // without being a heading, and would fail here.
        EXPECT_EQ(bold[size_t(i)], line.endsWith(QLatin1Char(':'))) << line.toStdString();
    }
}

TEST_F(AboutWindowTest, TheVersionLineDropsTheFirstCharacterOfTheShortVersion)
{
    // The first % gives way to the short version without its first character: "x12" becomes "12",
    // and a second % stays. A version of just "v" leaves nothing, hence the two spaces in a row;
    // text without % is returned unchanged.
    const struct {
        const char* laidOut;
        const char* shortVersion;
        const char* shown;
    } cases[] = {
        {"Version % (3/7/2010)", "v1.0", "Version 1.0 (3/7/2010)"},
        {"Version % (3/7/2010)", "v", "Version  (3/7/2010)"},
        {"Version % of %", "x12", "Version 12 of %"},
        {"A legal notice", "v1.0", "A legal notice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TheNewAboutWindow::VersionText(QString::fromLatin1(c.laidOut), QString::fromLatin1(c.shortVersion)),
                  QString::fromLatin1(c.shown));
    }
    TheNewAboutWindow* about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->SmallText[0]->text(),
              QStringLiteral("Version %1 (%2)").arg(App::ShortVersion().mid(1), QStringLiteral(VIRIRIV_RELEASE_DATE)));
    // A % here would be a placeholder that was never filled in.
    EXPECT_FALSE(about->SmallText[1]->text().contains(QLatin1Char('%')));
}
