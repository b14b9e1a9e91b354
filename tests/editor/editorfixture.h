#pragma once

#include "editor/card/gamebutton.h"
#include "editor/card/mainwin.h"
#include "editor/freshwindow.h"
#include "editor/card/paintingcanvas.h"
#include "framework/core/platform.h"
#include "model/rtf/rtfwriter.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <gtest/gtest.h>

// A project of that many cards at the window size code, each card as a
// project read from a file shows it: eight buttons, both frames, white, and
// the text "Card n".
inline ProjectPtr cardProject(int cards, int windowSize = 1)
{
    auto project = std::make_shared<Project>();
    project->Settings.CreatorCode = QStringLiteral("QVqv");
    project->Settings.numcards = cards;
    project->Settings.begincard = 1;
    project->Settings.WindowSize = windowSize;
    for (int i = 1; i <= cards; ++i) {
        auto card = std::make_shared<QVCard>();
        card->NumButtons = 8;
        card->FramePict = true;
        card->FrameTxt = true;
        card->BGColor = QColor(255, 255, 255);
        card->RTFText = RtfWriter::write(StyledText::fromPlainText(QStringLiteral("Card %1").arg(i)));
        for (int b = 1; b <= 8; ++b) {
            card->Buttons[b]->ButtonNum = b;
            card->Buttons[b]->Enabled = true;
            card->Buttons[b]->Visible = true;
        }
        project->Cards.append(card);
    }
    return project;
}

// Plain x's whose stored form is that many bytes short of what a card stores.
inline StyledText cardTextFiller(qsizetype room)
{
    const qsizetype overhead = RtfWriter::write(StyledText::fromPlainText(QStringLiteral("x"))).size() - 1;
    return StyledText::fromPlainText(QString(CardTextArea::MaxStoredSize - overhead - room, QLatin1Char('x')));
}

// The card editor window as opening a project leaves it; every window is
// closed afterwards.
class EditorTest : public ::testing::Test {
protected:
    EditorTest()
    {
        Platform::overrides().mainScreenSize = QSize(1280, 1024);
    }
    ~EditorTest() override
    {
        if (MainWin* window = existingWindow<MainWin>()) {
            window->document().setChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
    }

    // Opens the project as reading a file does: a fresh window at card 1.
    MainWin* open(ProjectPtr project)
    {
        MainWin* window = freshWindowWith(std::move(project));
        window->GoToCard(1);
        window->show();
        window->raise();
        window->activateWindow();
        window->SetAltered(false);
        return window;
    }

    static QString title(const MainWin& window) { return window.windowTitle().remove(QStringLiteral("[*]")); }
    static QString text(const MainWin& window) { return window.textArea()->toPlainText(); }
    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
};
