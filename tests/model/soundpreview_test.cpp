#include "model/project/projectdocument.h"
#include "model/project/soundpreview.h"
#include "support/silentsoundplayer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Two project sounds that play silently; each player is known by the data it
// was given, the sound's name.
class SoundPreviewTest : public ::testing::Test {
protected:
    SoundPreviewTest() { SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); }); }
    ~SoundPreviewTest() override { SoundPlayer::setFactory({}); }

    static QVSoundPtr sound(const char* name)
    {
        auto made = std::make_shared<QVSound>();
        made->name = name;
        made->data = name;
        made->isQuickTimeSound = true;
        return made;
    }
    // The last call to the player of the sound; empty before its first play.
    static QString lastCall(const QVSoundPtr& sound)
    {
        for (const SilentSoundPlayer* player : SilentSoundPlayer::instances()) {
            if (player->loadedData() == sound->data)
                return player->calls().back();
        }
        return {};
    }

    QVSoundPtr bell = sound("Bell");
    QVSoundPtr drum = sound("Drum");
};

} // namespace

TEST_F(SoundPreviewTest, APreviewStopsTheOneBeforeAndStopEndsIt)
{
    SoundPreview preview;
    QSignalSpy stopped(&preview, &SoundPreview::stopped);

    EXPECT_TRUE(preview.Play(bell).isEmpty());
    EXPECT_EQ(lastCall(bell), QStringLiteral("play"));

    preview.Play(drum);
    EXPECT_EQ(lastCall(bell), QStringLiteral("stop"));
    EXPECT_EQ(lastCall(drum), QStringLiteral("play"));
    EXPECT_EQ(preview.sound(), drum);
    EXPECT_EQ(stopped.count(), 0);

    preview.Stop();
    EXPECT_EQ(lastCall(drum), QStringLiteral("stop"));
    EXPECT_EQ(preview.sound(), nullptr);
    EXPECT_EQ(stopped.count(), 1);
}

// Closing the project, or opening another, ends its preview.
TEST_F(SoundPreviewTest, AProjectReplacedStopsThePreview)
{
    for (const ProjectPtr& next : {ProjectPtr(), std::make_shared<Project>()}) {
        ProjectDocument document;
        document.setProject(std::make_shared<Project>());
        document.soundPreview().Play(bell);
        ASSERT_EQ(lastCall(bell), QStringLiteral("play"));
        document.setProject(next);
        EXPECT_EQ(lastCall(bell), QStringLiteral("stop")) << (next ? "another project" : "none");
        EXPECT_EQ(document.soundPreview().sound(), nullptr);
    }
}
