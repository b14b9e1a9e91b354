#include "framework/playback/mixedsoundplayer.h"

#include "framework/playback/sounddecoder.h"

#include <QFile>
#include <QFileInfo>

MixedSoundPlayer::MixedSoundPlayer(SoundOutput* output) : output_(output) {}

MixedSoundPlayer::~MixedSoundPlayer()
{
    stop();
}

bool MixedSoundPlayer::load(const QByteArray& movieData)
{
    stop();
    voice_->clip = SoundDecoder::decode(movieData);
    return voice_->clip != nullptr;
}

bool MixedSoundPlayer::loadFile(const QString& path)
{
    stop();
    voice_->clip.reset();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return false;
    voice_->clip = SoundDecoder::decode(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size)));
    file.unmap(mapped);
    return voice_->clip != nullptr;
}

void MixedSoundPlayer::play(bool loop)
{
    if (output_)
        output_->start(voice_, loop);
}

void MixedSoundPlayer::stop()
{
    if (output_)
        output_->stop(*voice_);
}

bool MixedSoundPlayer::isPlaying() const
{
    return output_ && output_->isPlaying(*voice_);
}
