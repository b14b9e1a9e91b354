#pragma once

#include "model/project/qvsound.h"

#include <QObject>

// The editor's one sound preview, whichever window starts it: a preview
// that starts stops the one before, so two never sound together.
class SoundPreview : public QObject
{
    Q_OBJECT
public:
    explicit SoundPreview(QObject* parent = nullptr);
    ~SoundPreview() override;

    // Stops the preview that sounds, then plays the sound once. What went
    // wrong, in the order to show it.
    QList<ProblemReport> Play(const QVSoundPtr& sound);
    // Stops the preview, if one sounds, and says so.
    void Stop();
    // The sound previewed last, kept after it ended by itself; none after Stop.
    const QVSoundPtr& sound() const { return sound_; }

signals:
    void stopped();

private:
    QVSoundPtr sound_;
};
