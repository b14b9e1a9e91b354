/*
 * Plays nothing: it logs the calls and keeps a playing flag. Each play takes a new run number, and
 * a one-shot play posts a zero-delay timer that ends the sound only while that number is current.
 */
#include "support/silentsoundplayer.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {
std::vector<SilentSoundPlayer*>& live()
{
    static std::vector<SilentSoundPlayer*> players;
    return players;
}
}

SilentSoundPlayer::SilentSoundPlayer()
{
    live().push_back(this);
}

SilentSoundPlayer::~SilentSoundPlayer()
{
    auto& players = live();
    players.erase(std::remove(players.begin(), players.end(), this), players.end());
}

bool SilentSoundPlayer::load(const SoundBytes& bytes)
{
    calls_ << QStringLiteral("load");
    data_ = bytes;
    return !bytes.isEmpty();
}

void SilentSoundPlayer::play(bool loop)
{
    calls_ << (loop ? QStringLiteral("loop") : QStringLiteral("play"));
    playing_ = true;
    const int run = ++*run_;
    if (loop || !QCoreApplication::instance())
        return;
    std::weak_ptr<int> current = run_;
    // The weak pointer is tested before any member is touched, since the player may be gone when
    // the timer fires. If play runs twice, the count is 2 and the timer holding 1 does nothing.
    QTimer::singleShot(0, QCoreApplication::instance(), [this, current, run] {
        const auto alive = current.lock();
        if (alive && *alive == run)
            finish();
    });
}

void SilentSoundPlayer::stop()
{
    calls_ << QStringLiteral("stop");
    finish();
}

void SilentSoundPlayer::finish()
{
    ++*run_;
    playing_ = false;
}

const std::vector<SilentSoundPlayer*>& SilentSoundPlayer::instances()
{
    return live();
}
