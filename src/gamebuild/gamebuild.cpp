/*
 * Carries one game build from an empty progress bar to a finished game folder, and undoes its own
 * work when it stops early. The steps run in the order Start, FindPlayer, ClearPlace, CreateGame,
 * CopyPlayer, Writing, WriteData, Zip, Finish, and the caller stops at the first false. CreateGame
 * sets game_ and before_: later steps write into the one, and cleanUp uses the other to tell this
 * build's files from older ones. fail, Abandon and the destructor all go through cleanUp, which
 * deletes only while finished_ is false, so a caller may simply return early.
 */
#include "gamebuild/gamebuild.h"

#include "gamebuild/builtfiles.h"
#include "framework/windows/progresswindow.h"
#include "gamebuild/runtimefiles.h"
#include "gamebuild/zipgame.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/folderdescriptor.h"
#include "framework/core/framework.h"
#include "framework/files/regularfile.h"
#include "model/project/project.h"
#include "script/tables/gamedatafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ProblemReport couldNot(const QString& what, const FolderItem& item, const QString& why)
{
    return {what, item.path() + QStringLiteral(": ") + why};
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the item is a folder itself, not a link to one.
bool isRealFolder(const FolderItem& item)
{
    // lstat looks at the item itself, where stat would follow a link and describe its target. A
    // missing item gives false too, which CreateGame takes as a folder still to be made.
    struct stat info = {};
    return ::lstat(QFile::encodeName(item.path()).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies the regular file to a new file that no link leads to, with the
// access rights given; empty, or the reason it failed.
QString copyFile(const FolderItem& source, const FolderItem& destination, mode_t rights)
{
    QFile from;
    // Cleared first, so that a refusal that sets no system error is reported as EINVAL and not as
    // some older error.
    errno = 0;
    if (!RegularFile::openForReading(from, source.path()))
        return systemReason(errno != 0 ? errno : EINVAL);
    // O_EXCL makes this fail when the name is already taken, so an existing file is never
    // overwritten by the copy.
    const int fd = FolderDescriptor(destination.path(), destination.links()).open(O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0)
        return systemReason(errno);
    QFile to;
    // Unbuffered, so that a full disk shows at the write below, where it is checked. Once this
    // open succeeds the QFile closes fd; until then it has to be closed by hand.
    if (!to.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return to.errorString();
    }
    // Sets the rights exactly, whatever the umask took away at creation. A failure skips the loop
    // and leads to the removal below.
    int error = ::fchmod(fd, rights) != 0 ? errno : 0;
    char chunk[1 << 16];
    // Copies in pieces of up to 65536 bytes: a player of 150000 bytes goes as 65536, 65536 and
    // 18928, then a count of 0 ends the loop.
    while (error == 0) {
        const qint64 count = from.read(chunk, sizeof chunk);
        if (count < 0) {
            error = EIO;
            break;
        }
        if (count == 0)
            break;
        errno = 0;
        if (to.write(chunk, count) != count)
            error = errno != 0 ? errno : EIO;
    }
    // The reason is already held in error, because closing and removing may change errno.
    to.close();
    if (error == 0)
        return {};
    QFile::remove(destination.path());
    return systemReason(error);
}

} // namespace

// The project and the tables are held by reference and must outlive the build; the choices are
// copied.
GameBuild::GameBuild(const Project& project, const CompiledTables& tables, const BuildChoices& choices)
    : project_(project), tables_(tables), choices_(choices)
{
}

GameBuild::~GameBuild()
{
    // Covers a build left without Finish. After fail or Abandon, game_ is null and nothing is
    // removed twice.
    cleanUp();
}

QString GameBuild::GameName(const Project& project)
{
    if (project.MyDocument.isNull())
        return QStringLiteral("Untitled");
    const QString name = project.MyDocument.Name();
    // The ending has 7 characters and its case does not matter: "Maze.qvproj" and "Maze.QVPROJ"
    // both give "Maze", while a name without it is used whole.
    return name.endsWith(QLatin1String(".qvproj"), Qt::CaseInsensitive) ? name.chopped(7) : name;
}

FolderItem GameBuild::ChoosePlace(const QString& prompt, const Project& project, const QString& folder,
                                  const QString& name)
{
    QString place = name;
    if (!folder.isEmpty())
        place = QDir(folder).filePath(name);
    else if (!project.MyDocument.isNull())
        place = QFileInfo(project.MyDocument.path()).absoluteDir().filePath(name);
    // The dialog uses the same test as ClearPlace, so a folder it treats as one item is one that
    // ClearPlace agrees to replace.
    return DialogTools::SaveFile(prompt, place, {}, [](const FolderItem& item) { return IsPreviousBuild(item); });
}

bool GameBuild::IsPreviousBuild(const FolderItem& item)
{
    return BuiltFiles::IsBuild(item.path());
}

void GameBuild::Start()
{
    ProgressWindow* window = progress_.open();
    window->show();
    window->raise();
    window->StaticText1->setText(QStringLiteral("Copying runtime\u2026"));
    // Without the zip step, Writing's value 1 fills the bar; with it, 1 is the halfway mark and
    // Zip's 2 fills it.
    window->bar->setMaximum(choices_.zip ? 2 : 1);
    window->bar->setValue(0);
    window->repaint();
}

void GameBuild::setStep(int value, const QString& text)
{
    // The slot can be empty, as the window may be closed before the build ends; the step then goes
    // unshown. repaint draws at once, without waiting for the event loop.
    if (ProgressWindow* window = progress_.get()) {
        window->bar->setValue(value);
        window->StaticText1->setText(text);
        window->bar->repaint();
        window->StaticText1->repaint();
    }
}

bool GameBuild::FindPlayer(const QString& platform)
{
    // Kept for CopyPlayer, which must not run before this has succeeded.
    player_ = RuntimeFiles::Player();
    if (!player_.isNull())
        return true;
    return fail({QStringLiteral("The runtime data for %1 could not be found.").arg(platform),
                 QStringLiteral("Please contact Viririv support.")});
}

bool GameBuild::ClearPlace(const FolderItem& item)
{
    const QFileInfo place(item.path());
    // exists follows links, so a link whose target is gone counts as missing; the second test
    // still finds it.
    if (!place.exists() && !place.isSymLink())
        return true;
    if (!IsPreviousBuild(item)) {
        return fail({QStringLiteral("\u201C%1\u201D is not a game built by Viririv, so it was not replaced.")
                         .arg(item.Name()),
                     QStringLiteral("Choose another name for the game, or move that item away, and try again.")});
    }
    BuiltFiles::Remove(item.path());
    // Success is judged by looking again, not by whether the folder is gone: one that still holds
    // other files may stay, and CreateGame then uses it.
    if (IsPreviousBuild(item))
        return fail({QStringLiteral("Failed to delete existing file."), QString(), true});
    return true;
}

bool GameBuild::CreateGame(const FolderItem& game, const QStringList& subfolders)
{
    const QFileInfo kept(game.path());
    if (!(kept.isDir() && !kept.isSymLink()) && !QDir().mkdir(game.path()))
        return fail(couldNot(QStringLiteral("Could not create the game's folder."), game, QStringLiteral("not created")));
    // From here on the game is reached by its real path, through no link.
    const FolderItem place = game.Parent().Real();
    // Links may lead to the parent, and Real resolves them, but the game's folder itself must not
    // be a link.
    const FolderItem real = place.isNull() ? FolderItem() : place.Child(game.Name());
    if (real.isNull() || !isRealFolder(real))
        return fail(couldNot(QStringLiteral("Could not create the game's folder."), game, QStringLiteral("not created")));
    // From this line on cleanUp has something to remove. The snapshot has to come before the first
    // subfolder is made, or that subfolder would count as older content and survive a failed
    // build.
    game_ = real;
    before_ = BuiltFiles::Snapshot(game_.path());
    for (const QString& subfolder : subfolders) {
        FolderItem folder = game_;
        // Goes down one level at a time: "Contents/MacOS" makes Contents and then MacOS, after
        // which "Contents/Resources" finds Contents and makes only Resources.
        for (const QString& name : subfolder.split(QLatin1Char('/'))) {
            folder = folder.Child(name);
            // A link where the game has a folder goes as a link; nothing is written through it.
            if (QFileInfo(folder.path()).isSymLink() && !QFile::remove(folder.path()))
                return fail(couldNot(QStringLiteral("Could not create the game's folder."), folder,
                                     QStringLiteral("a link is in its place")));
            // An ordinary file with the folder's name makes mkdir fail, which ends the build and
            // leaves that file in place.
            if (!isRealFolder(folder) && !QDir().mkdir(folder.path()))
                return fail(couldNot(QStringLiteral("Could not create the game's folder."), folder,
                                     QStringLiteral("not created")));
        }
    }
    return true;
}

bool GameBuild::CopyPlayer(const FolderItem& destination)
{
    // A link where the player goes is removed as a link.
    if (QFileInfo(destination.path()).isSymLink())
        QFile::remove(destination.path());
    // copyFile creates the file exclusively, so an ordinary file already at this name ends the
    // build with the system's reason.
    const QString failed = copyFile(player_, destination, 0755);
    if (!failed.isEmpty())
        return fail(couldNot(QStringLiteral("Could not copy the game player."), destination, failed));
    return true;
}

void GameBuild::Writing()
{
    setStep(1, QStringLiteral("Writing program\u2026"));
}

bool GameBuild::WriteFile(const FolderItem& file, const QByteArray& bytes)
{
    if (const Result<void> written = file.writeAll(bytes); !written)
        return fail(couldNot(QStringLiteral("Could not write the game."), file, written.problem().message));
    return true;
}

bool GameBuild::WriteData(const FolderItem& dataFile, const QString& gameName)
{
    GameDataFile data(project_, tables_, choices_.pictures, [] { Framework::yield(); });
    const ProblemReport problem = data.WriteRaw(dataFile, gameName);
    if (problem.found())
        return fail(problem);
    // The list gets no file names, only the folder and what it held before, so it has to follow
    // the last file written. Later builds know the folder as a game by this list.
    if (const Result<void> listed = BuiltFiles::Write(game_, before_); !listed)
        return fail(couldNot(QStringLiteral("Could not write the game."), game_.Child(BuiltFiles::ListName()),
                             listed.problem().message));
    return true;
}

// finished_ is set before packing, so even an exception from there, which ends in Abandon, leaves
// the game in place.
void GameBuild::Zip()
{
    // The game is complete: whatever becomes of its archive, it stays.
    finished_ = true;
    if (!choices_.zip)
        return;
    setStep(2, QStringLiteral("Zipping game\u2026"));
    // The question is asked only when Pack calls back about an archive already there. Any answer
    // but Replace counts as no.
    const ProblemReport problem = ZipGame::Pack(game_, [this](const QString& archiveName) {
        ProgressWindow::Dismiss(progress_);
        const QString replace = QStringLiteral("Replace");
        return DialogTools::CautionAsk(
                   QStringLiteral("\u201C%1\u201D is already beside the game. Replace it with the game\u2019s archive?")
                       .arg(archiveName),
                   QStringLiteral("No build of this game made it."), QStringLiteral("Don\u2019t Zip"), replace)
               == replace;
    });
    // Shown here without going through fail, as the caller is not told: it goes on to Finish and
    // the build counts as complete.
    if (problem.found()) {
        ProgressWindow::Dismiss(progress_);
        DialogTools::Show(problem);
    }
}

void GameBuild::Finish()
{
    finished_ = true;
    ProgressWindow::Dismiss(progress_);
}

void GameBuild::Abandon(const std::exception& error, const QString& where)
{
    // Cleans up first, so the progress window and the partial game are gone before the dialog
    // waits for the author.
    cleanUp();
    DialogTools::ExceptionDialog(error, where);
}

bool GameBuild::fail(const ProblemReport& problem)
{
    // Same order as in Abandon. The result is false in every case, so that a step can end with
    // "return fail(...)".
    cleanUp();
    DialogTools::Show(problem);
    return false;
}

void GameBuild::cleanUp()
{
    ProgressWindow::Dismiss(progress_);
    if (!finished_ && !game_.isNull()) {
        // What this build wrote, and only that.
        BuiltFiles::RemoveAllBut(game_.path(), before_);
        // Forgetting the folder makes a second call harmless, such as the destructor's after fail.
        game_ = FolderItem();
    }
}
