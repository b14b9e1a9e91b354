/*
 * Translates command words into command numbers and lists the words. Both public methods read one
 * shared WordTable, which is filled on first use and does not change afterwards. The number found
 * here is what CommandSignatures::GetNthParamTypeCmd takes to give the argument kinds, so the
 * numbers of both tables have to agree. User methods have no row: their numbers lie above
 * UserMethodBase.
 */
#include "script/words/commandwords.h"

#include "script/words/commandnumber.h"
#include "script/words/wordtable.h"

namespace {

// The function-local static is built at the first call, so it is ready even for a caller that runs
// during static initialisation, and C++ guarantees a single construction when several threads
// arrive together.
const WordTable& commands()
{
    // Row order matters to Words(), which returns the words as they stand here and is promised to
    // follow the command numbers; lookup does not depend on it. The words must differ by more than
    // case, since a lookup takes the first match and a second row would never be found. The table
    // keeps views of these literals, not copies, which works because literals last as long as the
    // program. A new command also needs a row in signatures(), or its arguments answer
    // NoSignature.
    static const WordTable table({
        {"NOOP", Command::Noop}, {"LETS", Command::LetS}, {"LETN", Command::LetN}, {"DIM", Command::Dim},
        {"APPENDARRAY", Command::AppendArray}, {"ABOUTWINDOW", Command::AboutWindow},
        {"SPEAKSTRING", Command::SpeakString}, {"CLEAR", Command::Clear}, {"WAIT", Command::Wait},
        {"QUIT", Command::Quit}, {"NOTEALERT", Command::NoteAlert}, {"CAUTIONALERT", Command::CautionAlert},
        {"MOVEWINDOW", Command::MoveWindow}, {"PRINT", Command::Print}, {"PLAYSOUND", Command::PlaySound},
        {"LOOPSOUND", Command::LoopSound}, {"LAUNCH", Command::Launch}, {"STOPSOUND", Command::StopSound},
        {"GOTOCARD", Command::GotoCard}, {"INPUT", Command::Input}, {"GOTOURL", Command::GotoUrl},
        {"RESET", Command::Reset}, {"TEXTWINDOW", Command::TextWindow},
        {"SETWINDOWTITLE", Command::SetWindowTitle}, {"SETFIELDCOLOR", Command::SetFieldColor},
        {"SETFIELDFONT", Command::SetFieldFont}, {"SETFIELDSIZE", Command::SetFieldSize},
        {"SETFIELDBOLD", Command::SetFieldBold}, {"SETFIELDCONDENSE", Command::SetFieldCondense},
        {"SETFIELDITALIC", Command::SetFieldItalic}, {"SETFIELDUNDERLINE", Command::SetFieldUnderline},
        {"SETBUTTONVISIBLE", Command::SetButtonVisible}, {"SETBUTTONENABLED", Command::SetButtonEnabled},
        {"PUSHBUTTON", Command::PushButton}, {"SETBUTTONCAPTION", Command::SetButtonCaption},
        {"SETBUTTONBOLD", Command::SetButtonBold}, {"SETBUTTONITALIC", Command::SetButtonItalic},
        {"SETBUTTONUNDERLINE", Command::SetButtonUnderline}, {"OPENOUTFILE", Command::OpenOutFile},
        {"FILEWRITELINE", Command::FileWriteLine}, {"FILEWRITE", Command::FileWrite},
        {"CLOSEOUTFILE", Command::CloseOutFile}, {"OPENINFILE", Command::OpenInFile},
        {"CLOSEINFILE", Command::CloseInFile}, {"DELETEFILE", Command::DeleteFile},
        {"SETFILETYPE", Command::SetFileType}, {"SETFILECREATOR", Command::SetFileCreator},
        {"RETURN", Command::Return}, {"CREATESOCKET", Command::CreateSocket},
        {"CONNECTSOCKET", Command::ConnectSocket}, {"SOCKETSENDCMD", Command::SocketSendCmd},
        {"CLOSESOCKET", Command::CloseSocket}, {"KILLSOCKET", Command::KillSocket},
        {"CREATESPRITE", Command::CreateSprite}, {"RECREATESPRITE", Command::RecreateSprite},
        {"MOVESPRITE", Command::MoveSprite}, {"PUSHSPRITE", Command::PushSprite},
        {"FADESPRITE", Command::FadeSprite}, {"XREPEATSPRITE", Command::XRepeatSprite},
        {"YREPEATSPRITE", Command::YRepeatSprite}, {"XSCALESPRITE", Command::XScaleSprite},
        {"YSCALESPRITE", Command::YScaleSprite}, {"SCALESPRITE", Command::ScaleSprite},
        {"XFLIPSPRITE", Command::XFlipSprite}, {"YFLIPSPRITE", Command::YFlipSprite},
        {"KILLSPRITE", Command::KillSprite}, {"HIDESPRITE", Command::HideSprite},
        {"SHOWSPRITE", Command::ShowSprite}, {"LOADMOVIE", Command::LoadMovie},
        {"PLAYMOVIE", Command::PlayMovie}, {"STOPMOVIE", Command::StopMovie},
        {"KILLMOVIE", Command::KillMovie}, {"LOOPMOVIE", Command::LoopMovie},
        {"PAUSETIMER", Command::PauseTimer}, {"RESUMETIMER", Command::ResumeTimer},
        {"ADJUSTTIMER", Command::AdjustTimer}, {"STOPTIMER", Command::StopTimer}, {"EXIT", Command::Exit},
        {"INSERTARRAY", Command::InsertArray}, {"BEEP", Command::Beep}, {"NEXT", Command::Next},
        {"CASE", Command::Case}, {"REMOVEARRAY", Command::RemoveArray}, {"DRAWOVAL", Command::DrawOval},
        {"SETPENCOLOR", Command::SetPenColor}, {"SETPENSIZE", Command::SetPenSize},
        {"FILLOVAL", Command::FillOval}, {"DRAWRECT", Command::DrawRect}, {"FILLRECT", Command::FillRect},
        {"DRAWLINE", Command::DrawLine}, {"DRAWSTRING", Command::DrawString},
        {"DRAWROUNDRECT", Command::DrawRoundRect}, {"FILLROUNDRECT", Command::FillRoundRect},
        {"UPDATESCREEN", Command::UpdateScreen}, {"SOCKETWRITE", Command::SocketWrite},
        {"KILLSOCKETGROUP", Command::KillSocketGroup}, {"DRAWPIXEL", Command::DrawPixel},
        {"TINTSPRITE", Command::TintSprite}, {"DRAWIMAGE", Command::DrawImage},
    });
    return table;
}

} // namespace

// Builds a new list with copied bytes at every call, so a caller that needs it repeatedly does
// better to keep the result.
QList<QByteArray> CommandWords::Words()
{
    return commands().words();
}

// Both "print" and "Print" find the PRINT row, while "PRINT " with a trailing blank gives -1, so
// the caller has to cut the word out exactly.
int32_t CommandWords::CommandToNum(QByteArrayView word)
{
    return commands().numberOf(word);
}
