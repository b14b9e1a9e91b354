/*
 * Builds the completion choices from a fixed table of statement words and the names of the project
 * methods that return nothing. Each build empties the list, fills it and sorts it, so it replaces
 * the earlier choices and must be repeated when the methods change.
 */
#include "script/text/completionlist.h"

#include "script/text/scripttext.h"

#include <algorithm>
#include <iterator>

namespace {

// A statement of two words is one entry. The sort at the end of a build sets the final order, so a
// new word may go anywhere here if the count below is raised too.
const char* const StatementWords[] = {
    "ABOUTWINDOW", "ADJUSTTIMER", "APPENDARRAY", "BEEP", "BEGIN COMMENTS", "CASE",
    "CAUTIONALERT", "CLEAR", "CLOSEINFILE", "CLOSEOUTFILE", "CLOSESOCKET", "CONNECTSOCKET",
    "CREATESOCKET", "CREATESPRITE", "DELETEFILE", "DIM", "DRAWIMAGE", "DRAWLINE", "DRAWOVAL",
    "DRAWPIXEL", "DRAWRECT", "DRAWROUNDRECT", "DRAWSTRING", "ELSE", "END COMMENTS", "END IF",
    "END SELECT", "END TIMER", "EXIT", "FADESPRITE", "FILEWRITE", "FILEWRITELINE", "FILLOVAL",
    "FILLRECT", "FILLROUNDRECT", "FOR", "GOTOCARD", "GOTOURL", "HIDESPRITE", "IF", "INPUT",
    "INSERTARRAY", "KILLMOVIE", "KILLSOCKET", "KILLSOCKETGROUP", "KILLSPRITE", "LAUNCH", "LET",
    "LOADMOVIE", "LOOPMOVIE", "LOOPSOUND", "MOVESPRITE", "MOVEWINDOW", "NEXT", "NOTEALERT",
    "ON TIMER", "OPENINFILE", "OPENOUTFILE", "PAUSETIMER", "PLAYMOVIE", "PLAYSOUND", "PRINT",
    "PUSHBUTTON", "PUSHSPRITE", "QUIT", "RECREATESPRITE", "REM", "REMOVEARRAY", "RESET",
    "RESUMETIMER", "RETURN", "SCALESPRITE", "SELECT CASE", "SETBUTTONBOLD", "SETBUTTONCAPTION",
    "SETBUTTONENABLED", "SETBUTTONITALIC", "SETBUTTONUNDERLINE", "SETBUTTONVISIBLE",
    "SETFIELDBOLD", "SETFIELDCOLOR", "SETFIELDCONDENSE", "SETFIELDFONT", "SETFIELDITALIC",
    "SETFIELDSIZE", "SETFIELDUNDERLINE", "SETFILECREATOR", "SETFILETYPE", "SETPENCOLOR",
    "SETPENSIZE", "SETWINDOWTITLE", "SHOWSPRITE", "SOCKETSENDCMD", "SOCKETWRITE", "SPEAKSTRING",
    "STOPMOVIE", "STOPSOUND", "STOPTIMER", "TEXTWINDOW", "TINTSPRITE", "UPDATESCREEN", "WAIT",
    "XFLIPSPRITE", "XREPEATSPRITE", "XSCALESPRITE", "YFLIPSPRITE", "YREPEATSPRITE",
    "YSCALESPRITE",
};

// Catches a forgotten comma: two neighbouring literals would silently join into one entry and
// leave 107.
static_assert(std::size(StatementWords) == 108);

} // namespace

// Concurrent first calls still create just one object, as the language guarantees for a local
// static. Building and reading the list take no lock.
CompletionList& CompletionList::shared()
{
    static CompletionList list;
    return list;
}

void CompletionList::GenerateAutoCompleteChoices(const OneBasedList<QVMethodPtr>& methods)
{
    m_choices.clear();
    m_choices.reserve(qsizetype(std::size(StatementWords)) + methods.count());
    for (const char* word : StatementWords)
        m_choices.append(QByteArray(word));
    for (const QVMethodPtr& method : methods) {
        // Null entries and methods with a return value are left out, so the room reserved above is
        // an upper bound.
        if (method && method->ReturnType == QVMethod::ReturnNone)
            m_choices.append(method->Name);
    }
    // Stable, so that names equal but for case stay in the order they were added: a method "Print"
    // comes after the statement "PRINT". Neither is dropped.
    std::stable_sort(m_choices.begin(), m_choices.end(), [](const QByteArray& a, const QByteArray& b) {
        return ScriptText::compareIgnoringCase(a, b) < 0;
    });
}
