// The interpreter's script file statements and functions.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/files/filetypes.h"
#include "framework/core/numbers.h"
#include "framework/files/regularfile.h"
#include "player/interpreter/functionarguments.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamestate.h"
#include "player/stdlib/textfunctions.h"
#include "script/words/commandnumber.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace {

// Carries out the file work of scripts: streams opened, read, written and closed by number, and
// actions on a named file such as deleting it or asking its length. A name is first resolved
// against the script folder. A number indexes one of two separate tables, so number 1 can be open
// for reading and for writing at once. Evaluating an argument can itself run a script, so the
// statements test Running() after each argument, and a write looks its stream up again afterwards.
const QString InvalidPath = QStringLiteral("Invalid file path");

// Takes the number as text so that callers can show the value the script gave, not the clamped
// index made from it.
QString invalidNumber(const QByteArray& number)
{
    return QStringLiteral("Invalid file number: ") + QString::fromUtf8(number);
}

QString uninitialized(const QByteArray& number)
{
    return QStringLiteral("Tried to access uninitialized file ID \"") + QString::fromUtf8(number) + QStringLiteral("\".");
}

// A write or close of an output file that the system refused (a full disk,
// an I/O error), with the system's reason.
QString notWritten(const QFile& file)
{
    // The two-argument form of arg() fills both markers in one pass, so a percent sign inside the
    // file name is not taken for a marker.
    return QStringLiteral("File can't be written: \"%1\" (%2).").arg(file.objectName(), file.errorString());
}

// Dialog filters for file type names separated by semicolons ("text;PNG");
// names that no file type has are left out.
QStringList dialogFilters(const QString& names)
{
    FileTypes::_Initialize();
    QStringList filters;
    // Empty pieces are dropped and spaces trimmed, so "text; PNG;" gives the same two names as
    // "text;PNG".
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (const FileType* type = FileTypes::byName(name.trimmed()))
            filters.append(type->nameFilter());
    }
    return filters;
}

// Tests the number before it is made an integer. Valid numbers start at 1, and a NaN fails both
// comparisons and so is refused.
bool validNumber(double n)
{
    return n >= 1 && n <= ScriptFiles::FileCount;
}

} // namespace

// The result may be a null item, which callers have to test for before they use it.
FolderItem ScriptInterpreter::scriptFile(const QByteArray& name) const
{
    return m_state.Files.Resolve(m_host.ScriptFolder(), QString::fromUtf8(name));
}

// Statements that name a file come first, then those that begin with a file number. Gives
// Next::Leave after a reported error or when evaluating an argument ended the run, and Next::Go
// otherwise.
ScriptInterpreter::Next ScriptInterpreter::doFileStatement(const Statement& s, const Call& call)
{
    using namespace Command;
    ScriptFiles& files = m_state.Files;
    const auto report = [&](const QString& message) {
        ShowError(call.location, m_state.CurrentLineNumber, message);
        return Next::Leave;
    };

    // These three take a file name as their first argument, so they must be handled before that
    // argument is evaluated as a number below.
    if (s.command == DeleteFile || s.command == SetFileType || s.command == SetFileCreator) {
        const FolderItem file = scriptFile(NewProcessString(s.arg(0)));
        if (!Running())
            return Next::Leave;
        if (file.isNull() || !file.Exists())
            return report(InvalidPath);
        if (s.command == DeleteFile) {
            file.Delete();
            return Next::Go;
        }
        const QString code = QString::fromUtf8(NewProcessString(s.arg(1)));
        if (!Running())
            return Next::Leave;
        // Type and creator are set together, so the one that is not being changed is read from the
        // file and passed back.
        if (s.command == SetFileType)
            file.setMacTypeAndCreator(code, file.MacCreator());
        else
            file.setMacTypeAndCreator(file.MacType(), code);
        return Next::Go;
    }

    const double n = NewMath(s.arg(0));
    if (!Running())
        return Next::Leave;
    // The clamp keeps k a usable index even while n is still unchecked: -3 becomes 0, which
    // validNumber(n) then refuses. A number from 1 to FileCount is not altered by it.
    const size_t k = size_t(std::clamp(Numbers::toInt32(n), 0, ScriptFiles::FileCount));

    // Handled before the common number check because here a bad name is reported ahead of a bad
    // number; opening for output reports them the other way round.
    if (s.command == OpenInFile) {
        const FolderItem file = scriptFile(NewProcessString(s.arg(1)));
        if (!Running())
            return Next::Leave;
        if (file.isNull())
            return report(QStringLiteral("File name is invalid."));
        if (!validNumber(n))
            return report(invalidNumber(TextFunctions::Str(n)));
        // The file that had this number is closed, not left open unowned.
        if (files.FILEIN[k])
            files.FILEIN[k]->close();
        auto stream = std::make_shared<ScriptInputFile>();
        // A file that can't be opened leaves the number empty without an error here. The script
        // learns of it on the first read, as an uninitialized file ID.
        files.FILEIN[k] = RegularFile::openForReading(*stream, file.path(), file.links()) ? stream : nullptr;
        return Next::Go;
    }

    // For the remaining commands the number is refused before the second argument is evaluated, so
    // that argument's side effects don't happen.
    if (!validNumber(n))
        return report(invalidNumber(TextFunctions::Str(n)));

    if (s.command == OpenOutFile) {
        const FolderItem file = scriptFile(NewProcessString(s.arg(1)));
        if (!Running())
            return Next::Leave;
        if (file.isNull())
            return report(QStringLiteral("File name is invalid."));
        // The old stream is closed before the new one opens, which puts its buffered text on disk
        // first if both are the same file. The number is then emptied, so a failed open leaves no
        // closed stream behind.
        if (files.FILEOUT[k])
            files.FILEOUT[k]->close();
        files.FILEOUT[k].reset();
        auto stream = std::make_shared<QFile>();
        if (!RegularFile::openForWriting(*stream, file.path(), file.links()))
            return report(QStringLiteral("File can't be created."));
        files.FILEOUT[k] = stream;
        // Set after the open has succeeded, when there is a file to carry the codes.
        file.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
        return Next::Go;
    }

    if (s.command == CloseInFile) {
        if (!files.FILEIN[k])
            return report(uninitialized(TextFunctions::Str(n)));
        // The table entry is emptied first; the pointer that exchange returns keeps the stream
        // alive until close() is done.
        std::exchange(files.FILEIN[k], nullptr)->close();
        return Next::Go;
    }
    // A reference to the table entry, not a copy, so that emptying it below frees the file number.
    ScriptFiles::Stream& stream = files.FILEOUT[k];
    if (!stream)
        return report(uninitialized(TextFunctions::Str(n)));
    if (s.command == CloseOutFile) {
        const ScriptFiles::Stream closed = std::exchange(stream, nullptr);
        // Closing flushes what is still buffered, so a full disk may show up only now. The local
        // pointer keeps the file alive for the error message after its number has been freed.
        closed->close();
        if (closed->error() != QFileDevice::NoError)
            return report(notWritten(*closed));
        return Next::Go;
    }
    QByteArray text = NewProcessString(s.arg(1));
    if (!Running())
        return Next::Leave;
    // A line ends with a carriage return alone; without this command the text is written exactly
    // as given.
    if (s.command == FileWriteLine)
        text += '\r';
    // The text may have run a script that closed the file.
    const ScriptFiles::Stream& out = files.FILEOUT[k];
    // If the number was closed meanwhile, the text is dropped without an error; if it was
    // reopened, the text goes to the new file.
    if (out && !RegularFile::write(*out, text))
        return report(notWritten(*out));
    return Next::Go;
}

// A missing file is an ordinary answer, 0, when asking whether it exists, but an error when asking
// its length. That error is shown only while the game runs, so an argument that ended the run
// brings no second message.
double ScriptInterpreter::fileNumberFunction(uint32_t code, FunctionArguments& args)
{
    const FolderItem file = scriptFile(args.text(0));
    const bool exists = !file.isNull() && file.Exists();
    if (code == FileExistsCode)
        return exists ? 1 : 0;
    if (!exists) {
        if (Running())
            ShowError(InvalidPath);
        return 0;
    }
    return double(file.Length());
}

// The two reading functions take a file number first; the others take a text, which is a file name
// or a dialog setting.
QByteArray ScriptInterpreter::fileStringFunction(uint32_t code, FunctionArguments& args)
{
    ScriptFiles& files = m_state.Files;
    if (code == FileReadLineCode || code == FileReadCode) {
        // Made an integer before it is checked, so the messages here show a whole number, unlike
        // those of the statements.
        const int32_t n = Numbers::toInt32(args.number(0));
        const QString number = QString::number(n);
        QString message;
        if (n < 1 || n > ScriptFiles::FileCount)
            message = QStringLiteral("Invalid file number: ") + number;
        else if (!files.FILEIN[size_t(n)])
            message = QStringLiteral("Tried to access uninitialized file ID \"") + number + QStringLiteral("\".");
        if (!message.isEmpty()) {
            if (code == FileReadCode)
                m_state.DeathLoc = m_state.ScriptLocation;
            ShowError(message);
            return {};
        }
        // The stream as it is now: a script run while this reads may close
        // or replace the file's number without disturbing it.
        const ScriptFiles::InStream stream = files.FILEIN[size_t(n)];
        if (code == FileReadCode) {
            // Evaluated after the stream is held, so closing the number in this argument does not
            // take the stream away. A count below 1 gives empty text without an error.
            const int32_t count = Numbers::toInt32(args.number(1));
            if (!Running() || count < 1)
                return {};
            return stream->NextBytes(count);
        }
        // The callback lets the game go on during a long line and tells the reader whether the run
        // is still alive.
        return stream->NextLine([this] {
            yieldNow();
            return Running();
        });
    }

    const QByteArray text = args.text(0);
    if (!Running())
        return {};
    if (code == OpenFileCode || code == SaveFileCode) {
        if (!DialogWaitGoesOn())
            return {};
        // When opening, the text lists file types such as "text;PNG"; when saving, it goes to the
        // dialog as it is and the filter is fixed.
        const FolderItem chosen = code == OpenFileCode
                                      ? DialogTools::OpenFile(QString(), dialogFilters(QString::fromUtf8(text)))
                                      : DialogTools::SaveFile(QString(), QString::fromUtf8(text),
                                                                dialogFilters(QStringLiteral("special/any")));
        // Tested again because the game can end while the dialog is open; a cancelled dialog gives
        // empty text too.
        if (!DialogWaitGoesOn() || chosen.isNull())
            return {};
        // The path recorded with Choose is the very one the script receives, with steps such as
        // "a/../b" already reduced to "b", so both have one spelling.
        const QString path = QDir::cleanPath(QFileInfo(chosen.path()).absoluteFilePath());
        files.Choose(path);
        return path.toUtf8();
    }
    const FolderItem file = scriptFile(text);
    if (file.isNull() || !file.Exists()) {
        ShowError(InvalidPath);
        return {};
    }
    return (code == FileTypeCode ? file.MacType() : file.MacCreator()).toUtf8();
}
