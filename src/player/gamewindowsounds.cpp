// Sounds, library sprites and script files of the running game.
#include "player/gamewindow.h"

#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/framework.h"

#include <QDir>

namespace {

// Both names are decoded from UTF-8 and compared without regard to case, so "Bell" matches "BELL".
bool sameName(const QByteArray& one, const QByteArray& other)
{
    return QString::fromUtf8(one).compare(QString::fromUtf8(other), Qt::CaseInsensitive) == 0;
}

void showProblems(const QList<ProblemReport>& problems)
{
    for (const ProblemReport& problem : problems)
        DialogTools::Show(problem);
}

} // namespace

int32_t GameWindow::SoundCount() const
{
    return Sounds.count();
}

// The first match in list order wins, so a later sound of the same name is not reached. Null means
// that no name matched or that an exception was shown here.
QVSoundPtr GameWindow::GetSound(const QByteArray& name) const
{
    try {
        // The count is read again at every pass: a yield may change the game.
        for (int32_t i = 1; i <= SoundCount(); ++i) {
            const QVSoundPtr sound = Sounds[i];
            if (sound && sameName(sound->name, name))
                return sound;
            Framework::yield();
        }
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.GetSound"));
    }
    return nullptr;
}

void GameWindow::PlaySound(const QByteArray& name, bool wait, const RunLocation& askedBy)
{
    const Hold hold(*this);
    CursorServices::ModalScope noWaitCursor;
    try {
        const QVSoundPtr sound = GetSound(name);
        if (!sound) {
            // A card's or button's own sound is reported where it belongs.
            const bool fromScript = askedBy.isEmpty();
            ShowError(fromScript ? state.ScriptLocation : askedBy, fromScript ? state.CurrentLineNumber : 0,
                      QStringLiteral("Sound \"%1\" can't be found.").arg(QString::fromUtf8(name)));
            return;
        }
        sound->Stop();
        showProblems(sound->Play());
        // Remembered even when Play reported problems; LoopSound without a sound falls back on it.
        LastSound = sound;
        // Waiting turns the event loop instead of blocking. It ends with the sound, or as soon as
        // something run in a yield clears Running.
        while (wait && state.Running && sound->IsPlaying())
            Framework::yield();
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.PlaySound"));
    }
}

void GameWindow::LoopSound(const QVSoundPtr& sound)
{
    try {
        // Null stands for the sound played last; before any has played there is nothing to loop.
        const QVSoundPtr chosen = sound ? sound : LastSound;
        if (!chosen)
            return;
        chosen->Stop();
        showProblems(chosen->PlayLooping());
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.LoopSound"));
    }
}

void GameWindow::StopSound(const QVSoundPtr& sound)
{
    if (sound) {
        sound->Stop();
        return;
    }
    // Null stops all sounds. The count is read afresh at each pass because the yield may change
    // the list.
    for (int32_t i = 1; i <= SoundCount(); ++i) {
        if (const QVSoundPtr each = Sounds[i])
            each->Stop();
        Framework::yield();
    }
}

bool GameWindow::IsSoundPlaying(const QVSoundPtr& sound) const
{
    if (sound)
        return sound->IsPlaying();
    // Without a sound the answer is true at the first one found playing, and the event loop turns
    // only after one that is not.
    for (int32_t i = 1; i <= SoundCount(); ++i) {
        const QVSoundPtr each = Sounds[i];
        if (each && each->IsPlaying())
            return true;
        Framework::yield();
    }
    return false;
}

int32_t GameWindow::SpriteCount() const
{
    return Sprites.count();
}

// Searches as GetSound does, but an exception passes on to the caller instead of being shown here.
QVSpritePtr GameWindow::GetSprite(const QByteArray& name) const
{
    for (int32_t i = 1; i <= SpriteCount(); ++i) {
        const QVSpritePtr sprite = Sprites[i];
        if (sprite && sameName(sprite->Name, name))
            return sprite;
        Framework::yield();
    }
    return nullptr;
}

FolderItem GameWindow::SpecialGetFolderItem(const QString& path) const
{
    // Scripts reach only the game's own folder: no absolute paths, no way up.
    if (RootFolder.isNull() || path.isEmpty() || QDir::isAbsolutePath(path))
        return {};
    // Only a whole part ".." is refused: "a/../b" yields an empty item, while "a..b" passes.
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return {};
    return RootFolder.Child(path);
}
