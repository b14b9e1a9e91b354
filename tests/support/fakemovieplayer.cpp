/*
 * Acts out playback from a file's bytes alone. Each command is logged in call order, even one that
 * fails or changes nothing. Players enter one shared list when constructed and leave it when
 * destroyed, so a test can reach those made by the factory that install() sets.
 */
#include "support/fakemovieplayer.h"

#include "framework/files/folderitem.h"
#include "framework/files/regularfile.h"

#include <QFile>
#include <algorithm>

namespace {
std::vector<FakeMoviePlayer*>& live()
{
    static std::vector<FakeMoviePlayer*> players;
    return players;
}
}

FakeMoviePlayer::FakeMoviePlayer()
{
    live().push_back(this);
}

FakeMoviePlayer::~FakeMoviePlayer()
{
    auto& players = live();
    // Keeps the order of the rest, so the oldest stays first.
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

bool FakeMoviePlayer::OpenMovie(const FolderItem& file)
{
    calls_ << QStringLiteral("open ") + file.Name();
    playing_ = false;
    QFile opened;
    // A file that cannot be opened reads as empty, so it is no movie.
    const QByteArray bytes =
        RegularFile::openForReading(opened, file.path(), file.links()) ? opened.readAll() : QByteArray();
    hasMovie_ = bytes.startsWith("MOVIE");
    // "MOVIE 90" gives 90; text that is no number gives 0.
    duration_ = hasMovie_ ? bytes.mid(5).trimmed().toLongLong() : 0;
    return hasMovie_;
}

void FakeMoviePlayer::CloseMovie()
{
    calls_ << QStringLiteral("close");
    hasMovie_ = false;
    playing_ = false;
}

void FakeMoviePlayer::Play()
{
    calls_ << QStringLiteral("play");
    playing_ = hasMovie_;
}

void FakeMoviePlayer::Stop()
{
    calls_ << QStringLiteral("stop");
    playing_ = false;
}

const std::vector<FakeMoviePlayer*>& FakeMoviePlayer::instances()
{
    return live();
}

void FakeMoviePlayer::install(bool on)
{
    if (on)
        MoviePlayer::setFactory([](QWidget*) { return std::make_unique<FakeMoviePlayer>(); });
    else
        MoviePlayer::setFactory({});
}
