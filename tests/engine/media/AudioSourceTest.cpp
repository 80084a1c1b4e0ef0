#include "engine/media/AudioSource.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : _source(*_engine->CreateObject("music").AddComponent<engine::AudioSource>()) {}

    TestEngine _engine;
    engine::AudioSource& _source;
};

TEST_F(AudioSourceTest, PlaysItsClipOnlyWhileEnabledOnAnActiveObject) {
    _source.Play();
    EXPECT_FALSE(_source.IsPlaying()) << "played without a clip";
    _source.SetClip("theme");
    _source.Play();
    EXPECT_TRUE(_source.IsPlaying());
    _source.SetEnabled(false);
    EXPECT_FALSE(_source.IsPlaying());
    _source.Play();
    EXPECT_FALSE(_source.IsPlaying());
    _source.SetEnabled(true);
    EXPECT_TRUE(_source.IsPlaying()) << "it plays on awake";
    _source.Stop();
    EXPECT_FALSE(_source.IsPlaying());
}

TEST_F(AudioSourceTest, ItsVolumeStaysWithinZeroAndOneAndFades) {
    _source.SetVolume(1.5f);
    EXPECT_EQ(_source.Volume(), 1);
    _source.SetVolume(-1);
    EXPECT_EQ(_source.Volume(), 0);
    _source.DOFade(1, 0);
    _engine.Step();
    EXPECT_EQ(_source.Volume(), 1);
    _source.SetMute(true);
    EXPECT_TRUE(_source.Mute());
}

} // namespace
