/*
 * Loads levels around a player and checks how the player ties its mover, wallet, cameras, catcher
 * and stored preferences together. Tests call the player's methods directly and read the effect
 * from those partners, from the preferences or from the info log, which gives the reasons for a
 * refused camera show. A level comes with or without a thief, and that choice decides whether the
 * conditions for camera shows apply. A load has to come first in each test, as the player and
 * wallet pointers refer to the loaded scene.
 */
#include "PlayerFixture.h"

#include "engine/core/Preferences.h"
#include "engine/inject/Composer.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/goods/storages/MoneyStorage.h"

#include <algorithm>

#include <string>
#include <vector>

namespace {

class PlayerTest : public PlayerFixture {
  protected:
    void LoadWithThief() {
        PlayerSetup setup;
        setup.withThief = true;
        LoadPlayer(setup);
    }
    // The thief is out at the far pile.
    void SendThief() {
        // The object is activated before Steal, so that the raid starts on an active thief.
        Object("Thief").SetActive(true);
        Get<Thief>("Thief").Steal(Get<MoneyStorage>("Far Pile"));
    }
    // Counts the info lines equal to this text, which has to be spelled exactly as the game logs
    // it. The line logged while a thief level loads counts too, so such a level starts at 1.
    int Recalculations() const {
        const auto infos = _engine.LogOf(engine::LogKind::Info);
        return static_cast<int>(std::count_if(
            infos.begin(), infos.end(), [](const auto& line) { return line.message == "recalcuate thief"; }));
    }
    engine::Transform* Target(const std::string& name) { return &Object(name).GetTransform(); }
    // Returns the messages from index `from` on, where `from` is an earlier InfoCount(); the list
    // is empty when nothing was logged since.
    std::vector<std::string> InfoSince(std::size_t from) const {
        std::vector<std::string> lines;
        const auto infos = _engine.LogOf(engine::LogKind::Info);
        for (std::size_t i = from; i < infos.size(); ++i) {
            lines.push_back(infos[i].message);
        }
        return lines;
    }
    std::size_t InfoCount() const { return _engine.LogOf(engine::LogKind::Info).size(); }
    DirectCamera& Camera() { return Get<DirectCamera>("Main Camera"); }
};

TEST_F(PlayerTest, TheLevelBindsThePlayerForEveryoneWhoNeedsIt) {
    LoadPlayer();
    engine::Container* level = engine::ContainerOf(Object("Player"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(&level->Resolve<Player>(), _player);
    // The cast gives the address of the interface part of the player, which may differ from the
    // address of the player as a whole.
    EXPECT_EQ(&level->Resolve<IPlayerPosition>(), static_cast<IPlayerPosition*>(_player));
    EXPECT_EQ(&_player->Gatherer(), _wallet);
    EXPECT_EQ(&_player->Mover(), &Get<PlayerMover>("Player"));
}

TEST_F(PlayerTest, WithoutAThiefACameraShowMayAlwaysStartAndNoTargetIsSet) {
    LoadPlayer();
    EXPECT_EQ(_player->NextTarget(), nullptr);
    EXPECT_TRUE(_player->AvailableForCameraMove());
    // In a thief level a near target or a busy camera is enough to refuse a show; here both
    // together change nothing.
    _player->SetNextTarget(Target("Near"));
    Camera().AddTarget(Target("Far"), true);
    EXPECT_TRUE(_player->AvailableForCameraMove());
}

TEST_F(PlayerTest, ACameraShowWaitsForTheCameraTheThiefAndSomeDistanceToTheTarget) {
    struct Case {
        const char* name;
        const char* target;
        bool cameraBusy;
        bool thiefOut;
        bool available;
        std::vector<std::string> log;
    };
    // A refusal logs four lines in a fixed order: camera, closeness, car, thief. A reason that
    // does not hold ends in False or in nothing, so the near target shows up as "too close Near"
    // among negative answers. A granted show logs nothing, and the player itself is granted as a
    // target although its distance is 0.
    const Case cases[] = {
        {"the player's own target", "Player", false, false, true, {}},
        {"a far target", "Far", false, false, true, {}},
        {"a near target",
         "Near",
         false,
         false,
         false,
         {"camera in proc False", "too close Near", "car in proc ", "thif in proc False"}},
        {"a thief on its raid",
         "Far",
         false,
         true,
         false,
         {"camera in proc False", "too close ", "car in proc ", "thif in proc True"}},
        {"a camera in flight",
         "Far",
         true,
         false,
         false,
         {"camera in proc True", "too close ", "car in proc ", "thif in proc False"}},
    };
    for (const Case& c : cases) {
        LoadWithThief();
        _player->SetNextTarget(Target(c.target));
        if (c.thiefOut) {
            SendThief();
        }
        if (c.cameraBusy) {
            Camera().AddTarget(Target("Far"), true);
        }
        // Setting the target logs a line of its own in a thief level, so the count is taken after
        // the whole setup.
        const std::size_t before = InfoCount();
        EXPECT_EQ(_player->AvailableForCameraMove(), c.available) << c.name;
        EXPECT_EQ(InfoSince(before), c.log) << c.name;
    }
}

TEST_F(PlayerTest, EverySettingOfTheTargetIsAnnouncedBeforeItChanges) {
    LoadWithThief();
    EXPECT_EQ(_player->NextTarget(), &Object("Player").GetTransform())
        << "a thief level guides to the player";
    EXPECT_EQ(Recalculations(), 1);
    std::vector<engine::Transform*> seen;
    // The handler reads the target while the event is raised and still gets the old one: the
    // player at the first call, Far at the second. Setting the same target again is announced as
    // well, and the two settings bring the recalculations from 1 to 3.
    _player->ChangeTargetEvent.Subscribe([this, &seen] { seen.push_back(_player->NextTarget()); });
    _player->SetNextTarget(Target("Far"));
    _player->SetNextTarget(Target("Far"));
    EXPECT_EQ(seen, (std::vector<engine::Transform*>{&Object("Player").GetTransform(), Target("Far")}));
    EXPECT_EQ(Recalculations(), 3);
}

TEST_F(PlayerTest, UpgradesSetAbsoluteValues) {
    LoadPlayer();
    _player->UpgradeSpeed(6);
    // The second value is lower than the first, so neither adding up (10) nor keeping the maximum
    // (6) would pass.
    _player->UpgradeSpeed(4);
    EXPECT_FLOAT_EQ(_player->Mover().Agent()->Speed(), 4);
    _player->UpgradeCapacity(7);
    _player->UpgradeCapacity(5);
    EXPECT_EQ(_wallet->Stack().MaxSize(), 5);
}

TEST_F(PlayerTest, AShowTakesTheControlsAndTheFollowCameraAway) {
    LoadPlayer();
    _player->WatchAnimation(Target("Far"));
    EXPECT_FALSE(_player->Mover().Agent()->Enabled());
    EXPECT_FALSE(Get<FollowCamera>("Main Camera").Enabled());
    EXPECT_TRUE(Camera().InProcess());
}

TEST_F(PlayerTest, TheLevelPlayedAndTheWayItWasLeftAreStored) {
    struct Case {
        const char* name;
        bool throughTheExit;
        int stored;
    };
    for (Case c : {Case{"left through the exit", true, 1}, Case{"left otherwise", false, 0}}) {
        LoadPlayer();
        // 7 is neither of the expected values, so a 0 or 1 read at the end must have been written
        // after this point. The fallback of -1 in that read tells a missing entry from a stored 0.
        _engine->Prefs().SetInt(LevelPreferences::IS_TRANSITION, 7);
        ReloadAs(3);
        EXPECT_EQ(_engine->Prefs().GetInt(LevelPreferences::PLAYER_LEVEL), 3) << c.name;
        EXPECT_EQ(_engine->TargetFrameRate(), Player::TARGET_FRAME_RATE) << c.name;
        // This has to come before the scene switch, since leaving the level is what stores the
        // flag.
        _player->SetIsTransition(c.throughTheExit);
        SwitchScene();
        EXPECT_EQ(_engine->Prefs().GetInt(LevelPreferences::IS_TRANSITION, -1), c.stored) << c.name;
    }
}

TEST_F(PlayerTest, CatchingTheThiefPlaysTheCatchThenCarryingGoesOn) {
    LoadWithThief();
    Catcher& catcher = Get<Catcher>("Catcher");
    EXPECT_FALSE(catcher.GetGameObject().ActiveSelf()) << "the catch trigger is off outside catch mode";
    _player->EnableCatcherMode();
    EXPECT_TRUE(catcher.GetGameObject().ActiveSelf());
    EXPECT_FALSE(_wallet->Available());
    // The event is raised by hand, so the thief need not be out or within reach. The wallet has
    // been unavailable since catch mode began and stays so through the pose, which leaves no gap
    // for carrying in between.
    catcher.CatchedEvent();
    EXPECT_FALSE(catcher.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Animator().GetBool(PlayerGatherer::IS_CATCH));
    EXPECT_FALSE(_wallet->Available()) << "the catch pose lasts a moment";
    // Thirteen frames are enough for the pose to end.
    Step(13);
    EXPECT_TRUE(_wallet->Available());
    EXPECT_FALSE(Animator().GetBool(PlayerGatherer::IS_CATCH));
}

} // namespace
