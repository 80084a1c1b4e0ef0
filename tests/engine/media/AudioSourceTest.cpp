/*
 * Checks when an engine::AudioSource counts as playing, and where the clip lengths that end a
 * one-shot source come from. Play starts the clip, each engine step moves real time on, and the
 * source stops once the length held by the AudioClips module has passed. Lengths are set by hand
 * in the source tests and read from a clip list in the last one.
 */
#include "engine/media/AudioSource.h"
#include "engine/assets/LoadContext.h"
#include "engine/media/AudioClips.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : _source(*_engine->CreateObject("music").AddComponent<engine::AudioSource>()) {}

    // Must stay declared before _source: members are built in this order, and _source refers to a
    // component that lives in this engine.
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
    // The fade reaches for 1 over 0 seconds; the step gives it a frame to run in before the volume
    // is read.
    _engine.Step();
    EXPECT_EQ(_source.Volume(), 1);
    _source.SetMute(true);
    EXPECT_TRUE(_source.Mute());
}

// A one-shot source stops once its clip has sounded in real time, counted from the frame after the
// one it started in, whatever the time scale; a looping one goes on; a clip nobody measured lasts the
// default.
TEST_F(AudioSourceTest, AOneShotSourceStopsAfterItsClipAndALoopingOneGoesOn) {
    constexpr int CLIP_FRAMES = 30;
    // The length is 29.5 frames, so the clip ends in the middle of the 30th frame and rounding
    // cannot shift the count by one.
    _engine->Module<engine::AudioClips>().SetLength("coin", (CLIP_FRAMES - 0.5f) * TestEngine::FRAME_TIME);
    // If the clip ran on scaled time it would last 59 frames instead of 29.5, so the exact count
    // below proves that real time is used.
    _engine->GetTime().SetTimeScale(0.5f);
    struct Case {
        const char* clip;
        bool loop;
        int frames;
    };
    // The cast drops the fraction and the 1 counts the frame begun: a ratio of 10.8 would give 11
    // frames.
    const int defaultFrames =
        static_cast<int>(engine::AudioClips::DEFAULT_LENGTH / TestEngine::FRAME_TIME) + 1;
    for (const Case& c : {Case{"coin", false, CLIP_FRAMES}, Case{"unmeasured", false, defaultFrames},
                          Case{"coin", true, 0}}) {
        SCOPED_TRACE(std::string(c.clip) + (c.loop ? " looping" : " once"));
        _source.SetLoop(c.loop);
        _source.SetClip(c.clip);
        _source.Play();
        int heard = 0;
        // The limit of 300 frames ends the loop for the looping source, which never stops by
        // itself.
        while (_source.IsPlaying() && heard < 10 * CLIP_FRAMES) {
            _engine.Step();
            ++heard;
        }
        EXPECT_EQ(heard, c.loop ? 10 * CLIP_FRAMES : c.frames);
        _source.Stop();
    }
}

TEST_F(AudioSourceTest, PlayingAgainStartsTheClipAfresh) {
    _engine->Module<engine::AudioClips>().SetLength("coin", 9.5f * TestEngine::FRAME_TIME);
    _source.SetLoop(false);
    _source.SetClip("coin");
    _source.Play();
    _engine.Step(8);
    _source.Play();
    _engine.Step(8);
    // 16 frames have passed since the first start but only 8 since the second, fewer than the 9.5
    // of the clip. Two more make 10 and end it.
    EXPECT_TRUE(_source.IsPlaying()) << "the second start counts from its own frame";
    _engine.Step(2);
    EXPECT_FALSE(_source.IsPlaying());
}

// The clip list of the asset folder: lengths read, a missing file leaves the defaults, a damaged one
// is refused naming the file.
TEST(AudioClipsTest, TheAssetFoldersClipListGivesTheLengths) {
    struct Case {
        const char* text;
        float coin;
        bool refused;
    };
    for (const Case& c : {Case{R"({"clips": {"coin": 0.4}})", 0.4f, false}, Case{nullptr, 0.18f, false},
                          Case{R"({"clips": {"coin": -1}})", 0, true}, Case{R"({"coin": 0.4})", 0, true},
                          Case{"not json", 0, true}}) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        TempFolder assets;
        if (c.text) {
            std::filesystem::create_directories(assets.Path() / "audio");
            std::ofstream(assets.Path() / engine::AudioClips::FILE_NAME) << c.text;
        }
        // The list has to be written before the module is first asked for, as it is read at that
        // point. That is why the try block below surrounds the Module call and not the engine's
        // construction.
        TestEngine engine({{}, 1, assets.Path()});
        if (c.refused) {
            try {
                engine->Module<engine::AudioClips>();
                ADD_FAILURE() << "a damaged list was read";
            } catch (const engine::SceneFileError& e) {
                EXPECT_NE(std::string(e.what()).find("clips.json"), std::string::npos) << e.what();
            }
            continue;
        }
        EXPECT_FLOAT_EQ(engine->Module<engine::AudioClips>().Length("coin"), c.coin);
        // Length answers with the default for an unlisted clip too, so Has is checked to tell a
        // measured clip from a defaulted one.
        EXPECT_EQ(engine->Module<engine::AudioClips>().Has("coin"), c.text != nullptr);
    }
}

} // namespace
