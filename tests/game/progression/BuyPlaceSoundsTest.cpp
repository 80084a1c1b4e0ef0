/*
 * Checks that a buy place starts one sound when its price is paid and another when the purchase is
 * complete. The scene puts two audio sources and two effect components on one object; the effects
 * react to events of the place, and the test counts the starts by clip name.
 */
#include "PlaceFixture.h"

#include "engine/media/AudioPlayback.h"
#include "engine/media/AudioSource.h"
#include "game/workplace/audio/SoundEffect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A build place (price 100) with its two sounds beside it: "paid" on the last coin and "bought" on
// the completed purchase, with the stored sounds switch off, which they do not heed.
class BuyPlaceSoundsTest : public PlaceFixture {
  protected:
    void LoadWithSounds() {
        // The ids 501 and 503 tie each effect to its own source. Neither source plays on awake, so
        // a counted start comes from an effect.
        LoadPlace({.objects = {{{"name", "Place Sounds"},
                                {"id", 500},
                                {"components",
                                 {Source(501, "paid"),
                                  {{"type", "Tessary.Audio.BuyPlace.PayedSoundEffect"},
                                   {"fields", {{"_source", Ref(501)}, {"_buyPlace", Ref(303)}}}},
                                  Source(503, "bought"),
                                  {{"type", "Tessary.Audio.BuyPlace.BuyedSoundEffect"},
                                   {"fields", {{"_source", Ref(503)}, {"_buyPlace", Ref(303)}}}}}}}}});
        _engine->Prefs().SetInt(Tessary::Audio::SoundEffect::SOUNDS, 0);
        _engine->Module<engine::AudioPlayback>().StartedEvent.Subscribe(
            [this](engine::AudioSource& source) { ++_starts[source.Clip()]; });
    }
    static nlohmann::json Source(int id, const char* clip) {
        return {{"type", "AudioSource"},
                {"id", id},
                {"fields", {{"_clip", clip}, {"_playOnAwake", false}, {"_loop", false}}}};
    }
    static nlohmann::json Ref(int id) { return {{"ref", id}}; }

    std::map<std::string, int> _starts;
};

TEST_F(BuyPlaceSoundsTest, ThePlaceSoundsOnItsLastCoinAndItsPurchaseAndRestartsEachTime) {
    LoadWithSounds();
    Enter();
    ASSERT_TRUE(StepUntil([&] { return _fullBuyed == 1; }));
    EXPECT_EQ(_starts, (std::map<std::string, int>{{"paid", 1}, {"bought", 1}}));
    // The events are raised by hand with no frame stepped after them, so the sounds must start
    // within the Raise calls themselves.
    AnyPlace().PayedEvent.Raise();
    AnyPlace().FullBuyedEvent.Raise();
    EXPECT_EQ(_starts, (std::map<std::string, int>{{"paid", 2}, {"bought", 2}}))
        << "a sound still going starts again";
}

} // namespace
