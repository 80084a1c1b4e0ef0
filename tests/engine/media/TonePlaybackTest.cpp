/*
 * Checks the two ends of sound output: the event that tells a front end a source has started, and
 * the bank of generated tones that clips are mapped to. Listening is optional, since a source
 * plays whether or not the AudioPlayback module exists.
 */
#include "engine/media/AudioPlayback.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ToneBank.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(AudioPlaybackTest, EachPlayOfASourceIsHeardOnlyWhereAFrontEndListens) {
    TestEngine engine;
    auto& source = *engine->CreateObject("chime").AddComponent<engine::AudioSource>();
    source.SetClip("pop");
    source.Play();
    // FindModule only looks, while Module below creates the module. The check must therefore come
    // before the subscription.
    EXPECT_EQ(engine->FindModule<engine::AudioPlayback>(), nullptr) << "a play made the module";

    std::vector<std::string> heard;
    engine->Module<engine::AudioPlayback>().StartedEvent.Subscribe(
        [&](engine::AudioSource& started) { heard.push_back(started.Clip()); });
    source.Play();
    source.Play();
    source.SetClip("");
    source.Play();
    // The clip is put back so that being disabled is the only reason left for the next Play to
    // stay silent.
    source.SetClip("pop");
    source.SetEnabled(false);
    source.Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"pop", "pop"})) << "a replay restarts the clip; no clip or "
                                                                  "a disabled source plays nothing";
    source.SetEnabled(true);
    EXPECT_EQ(heard.size(), 3u) << "playing on awake is a start too";
}

TEST(ToneBankTest, EachClipHasOneOfSeveralShortTonesThatStartAndEndSilent) {
    engine::ToneBank bank(48000);
    // Length in samples at 48000 per second, fraction dropped; a tone of 0.25 s would have 12000.
    const std::size_t length = static_cast<std::size_t>(engine::ToneBank::TONE_SECONDS * 48000);
    std::set<const std::vector<float>*> distinct;
    for (int i = 0; i < engine::ToneBank::TONE_COUNT; ++i) {
        const std::vector<float>& tone = bank.Tone(i);
        ASSERT_EQ(tone.size(), length);
        EXPECT_EQ(tone.front(), 0.0f) << "tone " << i << " clicks at its start";
        EXPECT_NEAR(tone.back(), 0.0f, 1e-6f) << "tone " << i << " clicks at its end";
        float peak = 0;
        for (float sample : tone) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f) << "tone " << i << " is audible";
        EXPECT_LE(peak, 1.0f) << "tone " << i;
    }
    for (const char* clip : {"pop", "coin", "music", "step", "harvest", "levelUp"}) {
        // Tones are compared by address, so ToneFor must return the same stored vector each time
        // it gets the same name.
        distinct.insert(&bank.ToneFor(clip));
        EXPECT_EQ(&bank.ToneFor(clip), &bank.ToneFor(clip)) << clip;
    }
    // Two different tones among the six names are enough; clips may share one.
    EXPECT_GT(distinct.size(), 1u) << "every clip sounds the same";
}

} // namespace
