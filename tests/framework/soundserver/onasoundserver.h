#pragma once

#include "framework/playback/mixedsoundplayer.h"
#include "framework/playback/soundoutput.h"
#include "soundserver.h"

#include <gtest/gtest.h>
#include <memory>

// Tests of the production sound output against one sound server of the
// suite's own, started before the output's first use.
class OnASoundServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new SoundServer;
        ASSERT_TRUE(server_->start());
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    // A player of the process's kind on this test's output, loaded.
    std::unique_ptr<MixedSoundPlayer> player(const QByteArray& bytes)
    {
        auto made = std::make_unique<MixedSoundPlayer>(&output_);
        EXPECT_TRUE(made->load(bytes));
        return made;
    }

    static inline SoundServer* server_ = nullptr;
    SoundOutput output_;
};
