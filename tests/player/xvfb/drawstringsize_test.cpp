// DRAWSTRING beside the card text: a point is a pixel in both.
#include "../scriptedgame.h"

#include "gl/vxglcanvas.h"
#include "model/rtf/rtfwriter.h"
#include "model/styledtextsamples.h"
#include "player/game/gametextfield.h"
#include "support/ink.h"

#include <QTest>

TEST_F(ScriptedGame, DrawStringIsAsHighAndAsWideAsCardTextOfTheSameSize)
{
    for (const int size : {12, 24, 48}) {
        SCOPED_TRACE(size);
        // H has flat tops and straight sides, so the ink box of four of them measures height and
        // width without rounded overshoot.
        project->Cards[1]->RTFText = RtfWriter::write(
            StyledText::fromPlainText(QStringLiteral("HHHH"), StyledTextSamples::style(QStringLiteral("Geneva"), size)));
        cardScript(1, 16,
                   lines({"SETPENCOLOR 0, 0, 0",
                          QByteArray("DRAWSTRING \"HHHH\", 10, 100, \"Geneva\", " + QByteArray::number(size)).constData()}));
        ASSERT_NE(start(), nullptr);
        window->show();
        ASSERT_TRUE(exposed(window));
        QRect drawn;
        ASSERT_TRUE(eventually([&] {
            // The picture stays without ink until the script has drawn, so the first non-empty box
            // ends the wait.
            drawn = ink(window->VXGLCanvas1->GetPicture()->image());
            return !drawn.isEmpty();
        }));
        const QRect card = ink(window->GameField()->grab().toImage());
        ASSERT_FALSE(card.isEmpty());
        // The tolerances are in pixels and the same at all sizes, so a wrong scale shows most at
        // 48.
        EXPECT_NEAR(drawn.height(), card.height(), 1) << "card text " << card.height();
        EXPECT_NEAR(drawn.width(), card.width(), 2) << "card text " << card.width();
        // The session is stopped before its window is deleted; the next size starts a new game.
        window->session().state.Running = false;
        delete window;
    }
}
