// The interpreter's text, GOTOCARD, LAUNCH, TEXTWINDOW and MOVEWINDOW statements.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/files/folderitem.h"
#include "framework/core/numbers.h"
#include "framework/files/regularfile.h"
#include "framework/dialogs/showntext.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/stdlib/systemservices.h"
#include "script/words/commandnumber.h"

// Three statements share the one text argument, which is evaluated before any of them acts.
ScriptInterpreter::Next ScriptInterpreter::doTextCommand(const Statement& s)
{
    const QByteArray text = NewProcessString(s.arg(0));
    if (!Running())
        return Next::Leave;
    switch (s.command) {
    case Command::SpeakString: SystemServices::Speak(text); break;
    case Command::GotoUrl: SystemServices::ShowURL(QString::fromUtf8(text)); break;
    // Any other command sets the window title, cut to the Title limit; speech and URL get the
    // whole text.
    default: m_screen.SetWindowTitle(ShownText::head(text, ShownText::Title)); break;
    }
    return Next::Go;
}

ScriptInterpreter::Next ScriptInterpreter::doGotoCard(const Statement& s)
{
    const int32_t n = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    // Cards count from 1, so a game of 5 cards takes 1 to 5; the test must come before ChangeCard.
    if (n < 1 || n > m_host.CardCount()) {
        ShowError(QStringLiteral("Invalid card: ") + QString::number(n));
        return Next::Leave;
    }
    // The new card's Open Card script runs before the next statement.
    m_host.ChangeCard(n);
    return Next::Go;
}

ScriptInterpreter::Next ScriptInterpreter::doLaunch(const Statement& s)
{
    const QByteArray path = NewProcessString(s.arg(0));
    if (!Running())
        return Next::Leave;
    // Files only: a folder would open in the desktop's file manager.
    const FolderItem file = scriptFile(path);
    // The null test comes first, so isRegular sees only a file that scriptFile could resolve.
    if (file.isNull() || !RegularFile::isRegular(file.path(), file.links())) {
        ShowError(QStringLiteral("Invalid parameter in LAUNCH."));
        return Next::Leave;
    }
    SystemServices::Launch(file);
    return Next::Go;
}

// Title and contents are both evaluated before the window is touched.
ScriptInterpreter::Next ScriptInterpreter::doTextWindow(const Statement& s)
{
    const QString title = ShownText::head(NewProcessString(s.arg(0)), ShownText::Title);
    if (!Running())
        return Next::Leave;
    const QString contents = ShownText::head(NewProcessString(s.arg(1)), ShownText::Page);
    if (!Running())
        return Next::Leave;
    m_screen.SetTextWindow(title, contents);
    // The size is used only when both numbers are there. The new text is already set by now, so a
    // run that ends here keeps it with the old size.
    if (s.count >= 4) {
        const int32_t width = Numbers::toInt32(NewMath(s.arg(2)));
        if (!Running())
            return Next::Leave;
        const int32_t height = Numbers::toInt32(NewMath(s.arg(3)));
        if (!Running())
            return Next::Leave;
        m_screen.SetTextWindowSize(width, height);
    }
    // Last, so that centring goes by the new size.
    m_screen.CenterTextWindow();
    return Next::Go;
}

// Both coordinates are evaluated before the first move, so a run that ends in between leaves the
// window where it was.
ScriptInterpreter::Next ScriptInterpreter::doMoveWindow(const Statement& s)
{
    const int32_t left = Numbers::toInt32(NewMath(s.arg(0)));
    if (!Running())
        return Next::Leave;
    const int32_t top = Numbers::toInt32(NewMath(s.arg(1)));
    if (!Running())
        return Next::Leave;
    m_screen.SetWindowLeft(left);
    m_screen.SetWindowTop(top);
    return Next::Go;
}
