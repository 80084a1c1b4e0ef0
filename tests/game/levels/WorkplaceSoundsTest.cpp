#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/media/AudioPlayback.h"
#include "engine/media/AudioSource.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/trash/Trashcan.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/interface/MoneySpawner.h"
#include "game/interface/StarsSpawner.h"
#include "game/workplace/audio/SoundEffect.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::IsEmpty;

// The workplace's sound cues, in the workplace as the game builds it, from an empty save. The
// events the cues listen to are raised by the test, as the player's carrier, the zones, the trash
// can and the HUD's spawners would raise them.
class WorkplaceSoundsTest : public ::testing::Test {
  protected:
    static constexpr int BUILD_INDEX = 3;

    WorkplaceSoundsTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _engine->Module<engine::AudioPlayback>().StartedEvent.Subscribe(
            [this](engine::AudioSource& source) { _started.push_back(&source); });
        _scene = _engine->Scenes().LoadSceneNow(BUILD_INDEX);
        _engine.Step();
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    // The object's sources in their order.
    engine::AudioSource& SourceOf(const std::string& name, std::size_t index = 0) const {
        return *ObjectNamed(_scene, name).GetComponents<engine::AudioSource>().at(index);
    }
    PlayerGatherer& Carrier() const { return Get<PlayerGatherer>("Player"); }
    int StartsOf(const engine::AudioSource& source) const {
        return static_cast<int>(std::count(_started.begin(), _started.end(), &source));
    }
    void SetSounds(int value) { _engine->Prefs().SetInt(Tessary::Audio::SoundEffect::SOUNDS, value); }
    // Long enough for any cue's clip to end.
    void Silence() { _engine.Step(60); }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;
    std::vector<const engine::AudioSource*> _started;
};

// The sounds switch silences what the carrier's goods say, and nothing else.
TEST_F(WorkplaceSoundsTest, TheSoundsSwitchMutesTheGoodsCuesOnly) {
    for (int sounds : {1, 0}) {
        SCOPED_TRACE("sounds " + std::to_string(sounds));
        SetSounds(sounds);
        _started.clear();
        Carrier().PushedEvent.Raise(ConsumableType::Paper);
        Carrier().PopedEvent.Raise(ConsumableType::Paper);
        for (const char* cue : {"Gather Sound", "Pop Sound", "No Resource Sound"}) {
            EXPECT_EQ(StartsOf(SourceOf(cue)), sounds) << cue;
        }
        auto& zone = Get<BaseActivationZone>("Room A1 Zone 0");
        zone.EnabledActivationZoneEvent.Raise(zone);
        zone.ActivatingEvent.Raise(zone);
        zone.DisabledActivationZoneEvent.Raise(zone);
        EXPECT_EQ(StartsOf(SourceOf("Room A1 Zone 0 Sounds", 0)), 1) << "lit";
        EXPECT_FALSE(SourceOf("Room A1 Zone 0 Sounds", 0).IsPlaying()) << "it stops as the zone goes out";
        EXPECT_EQ(StartsOf(SourceOf("Room A1 Zone 0 Sounds", 1)), 1) << "repaired";
        auto& can = Get<Trashcan>("Trash Can");
        can.ArrivedGatherer.Raise();
        can.PutedItemEvent.Raise();
        can.LeavedGatherer.Raise();
        EXPECT_EQ(StartsOf(SourceOf("Trash Sound")), 1);
        Get<MoneySpawner>("Rewards").FinishedFlyEvent.Raise();
        Get<StarsSpawner>("Experience Stars").FinishedFlyEvent.Raise();
        EXPECT_EQ(StartsOf(SourceOf("Money Landing Sound")), 1);
        EXPECT_EQ(StartsOf(SourceOf("Star Landing Sound")), 1);
        Silence();
    }
}

// A cue arriving while another sounds is dropped, not kept for later; a good without clips says
// nothing.
TEST_F(WorkplaceSoundsTest, ACueWhileOneSoundsIsDroppedAndEachGoodHasItsOwnClip) {
    engine::AudioSource& gather = SourceOf("Gather Sound");
    Carrier().PushedEvent.Raise(ConsumableType::Paper);
    Carrier().PushedEvent.Raise(ConsumableType::Coffee);
    EXPECT_EQ(gather.Clip(), "paper in");
    EXPECT_EQ(StartsOf(gather), 1);
    Silence();
    EXPECT_EQ(StartsOf(gather), 1) << "the dropped cue never comes";
    Carrier().PushedEvent.Raise(ConsumableType::Wheat);
    EXPECT_EQ(StartsOf(gather), 1) << "no clips for wheat here";
    Carrier().PushedEvent.Raise(ConsumableType::Coffee);
    EXPECT_EQ(gather.Clip(), "coffee in");
    Carrier().PopedEvent.Raise(ConsumableType::ToiletPaper);
    EXPECT_EQ(SourceOf("Pop Sound").Clip(), "toilet paper out");
    EXPECT_EQ(SourceOf("No Resource Sound").Clip(), "no goods");
    EXPECT_EQ(StartsOf(SourceOf("No Resource Sound")), 1);
}

// Two carriers at the can: every landing sounds afresh, and the pick-up sound stays off until the
// last of them leaves; a landing after that is silent.
TEST_F(WorkplaceSoundsTest, TheTrashSoundsForEachThrowAndThePickUpSoundWaitsForTheLastCarrier) {
    auto& can = Get<Trashcan>("Trash Can");
    engine::AudioSource& trash = SourceOf("Trash Sound");
    engine::GameObject& pickUp = SourceOf("Gather Sound").GetGameObject();
    can.ArrivedGatherer.Raise();
    can.ArrivedGatherer.Raise();
    for (int i = 0; i < 3; ++i) {
        can.PutedItemEvent.Raise();
    }
    EXPECT_EQ(StartsOf(trash), 3);
    EXPECT_FALSE(pickUp.ActiveSelf());
    Carrier().PushedEvent.Raise(ConsumableType::Paper);
    EXPECT_EQ(StartsOf(SourceOf("Gather Sound")), 0) << "silenced while throwing away";
    can.LeavedGatherer.Raise();
    EXPECT_FALSE(pickUp.ActiveSelf()) << "one carrier is still there";
    can.LeavedGatherer.Raise();
    EXPECT_TRUE(pickUp.ActiveSelf());
    can.PutedItemEvent.Raise();
    EXPECT_EQ(StartsOf(trash), 3);
    can.LeavedGatherer.Raise();
    can.ArrivedGatherer.Raise();
    EXPECT_FALSE(pickUp.ActiveSelf()) << "a leaving nobody was counted for counts nothing";
}

} // namespace
