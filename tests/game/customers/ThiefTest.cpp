/*
 * Tests a thief's raid from the timer that starts it to its end by capture or escape, and the
 * checks that refuse scenes whose raids could not end. LoadThief builds the player's scene with
 * two coin piles; then Raid waits for the thief to appear, WaitForCatchMode for the hunt to begin,
 * and TakeAtTheFarPile moves the thief and hands its collider to the pile's trigger. Outcomes are
 * read from the pile counts, the thief's stack, the money, the coin ledger and the log.
 */
#include "game/customers/Thief.h"
#include "engine/assets/LoadContext.h"
#include "engine/physics/Collider.h"
#include "game/GameSceneChecks.h"
#include "game/customers/Catcher.h"
#include "game/customers/ThiefSpawner.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/progression/RewardFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int SECOND = 60;
// The raid period and the delay a target change adds to it.
constexpr float PERIOD = 10;
// The whole wait after a target change, not an extra on top of PERIOD: the tests expect Period()
// to read 12 then, and 10 again after the raid.
constexpr float POSTPONED = 12;
// 30 % of 25 coins.
constexpr int SHARE = 7;

// The player's scene with the thief's pieces and the money rewards; the player stands at the
// origin, the far pile 12 m away, the back pile 6 m away.
class ThiefTest : public RewardFixture {
  protected:
    // Builds the scene, or rebuilds it when a player already exists, so a table test can call it
    // once per case. The caller's thief fields are merged over the default by key: passing only
    // _stealPercentage keeps the reward spawner reference.
    void LoadThief(int farCoins, int backCoins = 0,
                   const nlohmann::json& thiefFields = nlohmann::json::object(),
                   const nlohmann::json& spawnerFields = nlohmann::json::object(),
                   const nlohmann::json& objects = nlohmann::json::array(),
                   const nlohmann::json& farPileFields = nlohmann::json::object()) {
        PlayerSetup setup;
        setup.initCost = 0;
        setup.withThief = true;
        setup.farPileCoins = farCoins;
        setup.backPileCoins = backCoins;
        setup.thiefFields = {{"_rewardSpawner", Ref(321)}};
        setup.thiefFields.update(thiefFields);
        setup.spawnerFields = spawnerFields;
        setup.farPileFields = farPileFields;
        setup.levelObjects = RewardObjects(10);
        for (const nlohmann::json& object : objects) {
            setup.levelObjects.push_back(object);
        }
        // A later case of a table starts a new game.
        if (_player) {
            _setup = setup;
            Restart(true);
        } else {
            LoadPlayer(setup);
        }
        for (MoneyStorage* pile : {&Pile("Far Pile"), &Pile("Back Pile")}) {
            for (CarriedObjectsStack* stack : pile->Stacks()) {
                _holders.push_back(stack);
            }
        }
        _holders.push_back(&Robber().Gatherer().Stack());
    }

    MoneyStorage& Pile(const char* name) { return Get<MoneyStorage>(name); }
    Thief& Robber() { return Get<Thief>("Thief"); }
    ThiefSpawner& Spawner() { return Get<ThiefSpawner>("ThiefSpawner"); }
    engine::Collider& RobberCollider() { return *Object("Thief").GetComponent<engine::Collider>(); }
    bool CatchMode() { return Object("Catcher").ActiveSelf(); }
    // Counts whole messages, not substrings: "create thief", "suc create thief" and "create thief
    // fail" are separate lines, and a substring search would count the longer ones as the first.
    int Logged(const std::string& message) const {
        const auto infos = _engine.LogOf(engine::LogKind::Info);
        return static_cast<int>(std::count_if(
            infos.begin(), infos.end(), [&message](const auto& line) { return line.message == message; }));
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * SECOND)); }
    // Steps until `done` holds, for at most `seconds`.
    template <class F> bool StepUntil(F done, float seconds) {
        // The condition is tested before each step, so nothing is stepped if it already holds, and
        // stepping stops at the first frame where it does. Callers can then check the state at
        // that very moment.
        for (int frame = 0; frame < static_cast<int>(seconds * SECOND) && !done(); ++frame) {
            Step();
        }
        return done();
    }
    // The first raid comes a postponed period after the load: the player announced its first target.
    void Raid() {
        // A failed ASSERT leaves only this helper, not the calling test, so later expectations
        // there may fail as well.
        ASSERT_TRUE(StepUntil([this] { return Robber().InProcess(); }, POSTPONED + 1));
    }
    void WaitForCatchMode() {
        ASSERT_TRUE(StepUntil([this] { return CatchMode(); }, 10));
    }
    void Arrive(const char* point) {
        Robber().GetTransform().SetPosition(Object(point).GetTransform().Position());
        Step(12);
    }
    // The thief stands at the far pile, inside its trigger, and takes what it may.
    void TakeAtTheFarPile() {
        Arrive("Far Pile Spot");
        Pile("Far Pile").OnTriggerEnter(RobberCollider());
        Step(30);
    }
    void Catch() { Get<Catcher>("Catcher").OnTriggerEnter(RobberCollider()); }
    bool RaidListenersLeft() {
        return Robber().Mover().GoalAchievingEvent.HasHandlers() ||
               Robber().Gatherer().GatherLastItemEvent.HasHandlers();
    }
};

TEST_F(ThiefTest, TheShareIsTheWholePartOfThePercentageOfThePile) {
    LoadThief(0);
    struct Case {
        int pile;
        int share;
    };
    // The fraction is cut off, not rounded: 30 % of 25 is 7.5 and gives 7, and 30 % of 3 is 0.9
    // and gives 0.
    for (const Case& c : std::vector<Case>{{25, 7}, {10, 3}, {50, 15}, {3, 0}, {0, 0}}) {
        EXPECT_EQ(Robber().ShareOf(c.pile), c.share) << c.pile;
    }
}

TEST_F(ThiefTest, CandidatesHoldEnoughCoinsAndLieFarEnoughAndTheFirstOfTwoIsRobbed) {
    struct Case {
        const char* name;
        int far;
        int back;
        engine::Vector3 player;
        std::vector<std::string> candidates;
    };
    // Ten coins are enough and nine are not. With the player at z = 20 both piles qualify in the
    // "both" row, so in "none" it is the 9 coins that rule them out. With the player at the origin
    // the back pile, 6 m away, drops out despite its 50 coins.
    const std::vector<Case> cases = {
        {"a poor pile is skipped", 50, 8, {0, 0, 20}, {"Far Pile"}},
        {"a pile near the player is skipped", 50, 50, {0, 0, 0}, {"Far Pile"}},
        {"exactly the distance counts", 10, 9, {0, 0, 4}, {"Far Pile"}},
        {"both", 50, 50, {0, 0, 20}, {"Far Pile", "Back Pile"}},
        {"only the back one", 8, 50, {0, 0, 20}, {"Back Pile"}},
        {"none", 9, 9, {0, 0, 20}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadThief(c.far, c.back);
        // The player is moved before a raid is due, since the distances count from where it stands
        // when the candidates are asked for.
        _player->GetTransform().SetPosition(c.player);
        std::vector<std::string> names;
        for (const MoneyStorage* pile : Spawner().Candidates()) {
            names.push_back(pile->GetGameObject().Name());
        }
        EXPECT_EQ(names, c.candidates);
        StepSeconds(POSTPONED + 0.5f);
        EXPECT_EQ(Logged("suc create thief"), c.candidates.empty() ? 0 : 1);
        if (!c.candidates.empty()) {
            EXPECT_EQ(Robber().CurrentStorage(), &Pile(c.candidates.front().c_str()))
                << "the last of two candidates is never drawn";
        }
    }
}

TEST_F(ThiefTest, ARaidPutsTheThiefAtItsLoadPointAndShowsItThenThePlayerHuntsIt) {
    LoadThief(25);
    Raid();
    EXPECT_EQ(Logged("create thief"), 1);
    EXPECT_EQ(Robber().GetTransform().Position(), Object("Far Load").GetTransform().Position());
    EXPECT_EQ(Robber().Mover().Target(), &Object("Far Pile Spot").GetTransform());
    EXPECT_FALSE(_player->Mover().Agent()->Enabled()) << "no steering during the show";
    EXPECT_FALSE(CatchMode());
    EXPECT_FALSE(_player->AvailableForCameraMove()) << "no other show while the thief is out";
    WaitForCatchMode();
    EXPECT_TRUE(_player->Mover().Agent()->Enabled());
    EXPECT_FALSE(_wallet->Available()) << "a hunting player carries nothing";
}

// The thief's scene capacity is one coin: its load is full only at its share.
TEST_F(ThiefTest, ACaughtThiefDropsTheLootAndThePlayerGetsOneCoinPerStolenCoinObject) {
    struct Case {
        const char* stage;
        std::function<void()> reach;
        int reward;
    };
    // Each stage ends the raid at a later point. Before the pile is touched there is nothing to
    // pay; after it the thief holds 7 of the 25 coins, the pile keeps 18, and a catch must pay 7
    // whether or not the run has begun.
    const std::vector<Case> cases = {
        {"walking to the pile", [] {}, 0},
        {"waiting to run", [this] { TakeAtTheFarPile(); }, SHARE},
        {"running",
         [this] {
             TakeAtTheFarPile();
             // Together with the half second spent in TakeAtTheFarPile this outlasts the thief's
             // wait, so its target is now an escape point.
             StepSeconds(1.1f);
             EXPECT_EQ(Robber().Mover().Target(), &Object("Escape A").GetTransform())
                 << "the last escape point is never drawn";
         },
         SHARE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        LoadThief(25);
        Raid();
        WaitForCatchMode();
        c.reach();
        EXPECT_EQ(Robber().Gatherer().Stack().Count(), c.reward);
        EXPECT_EQ(Pile("Far Pile").Count(), 25 - c.reward);
        Catch();
        EXPECT_TRUE(Robber().Caught());
        EXPECT_TRUE(Get<engine::Animator>("Thief").GetBool(Thief::IS_ROBBER_FAIL));
        EXPECT_FALSE(CatchMode()) << "the catch ends the hunt";
        // A second touch before a frame has passed must not pay the reward again.
        Catch();
        Step(12);
        EXPECT_FALSE(Object("Thief").ActiveSelf());
        EXPECT_FALSE(Robber().InProcess());
        EXPECT_FALSE(RaidListenersLeft());
        Step(SETTLE_FRAMES);
        EXPECT_EQ(Money(), c.reward) << "paid once, by coin objects";
        EXPECT_EQ(Pile("Far Pile").Count(), 25 - c.reward) << "the loot does not go back to the pile";
        CheckLedger();
    }
}

TEST_F(ThiefTest, AThiefThatReachesItsEscapePointVanishesWithTheLoot) {
    LoadThief(25);
    Raid();
    WaitForCatchMode();
    TakeAtTheFarPile();
    // Read after the theft, while the 7 stolen coins still count as out, so that the drop by SHARE
    // below comes from the escape.
    const int out = _ledger.Out();
    StepSeconds(1.1f);
    Arrive("Escape A");
    EXPECT_FALSE(Object("Thief").ActiveSelf());
    EXPECT_FALSE(CatchMode()) << "the hunt ends with the thief gone";
    EXPECT_EQ(_ledger.Out(), out - SHARE) << "the stolen coins went back to their pool";
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Pile("Far Pile").Count(), 25 - SHARE);
    EXPECT_EQ(Pile("Far Pile").SavedCount(), 25 - SHARE);
    EXPECT_FALSE(RaidListenersLeft());
}

TEST_F(ThiefTest, AThiefWhoseShareIsNothingWaitsAtThePileUntilCaught) {
    // 5 % of 10 coins is 0.5, which is cut to 0: the pile is rich enough to be robbed, yet nothing
    // may be taken.
    LoadThief(10, 0, {{"_stealPercentage", 0.05}});
    Raid();
    TakeAtTheFarPile();
    StepSeconds(5);
    EXPECT_TRUE(Robber().InProcess());
    EXPECT_EQ(Robber().Gatherer().Stack().Count(), 0);
    EXPECT_EQ(Pile("Far Pile").Count(), 10);
    EXPECT_EQ(Robber().Mover().Target(), &Object("Far Pile Spot").GetTransform());
}

// A pile showing 5 coins of 5 units each: a share of its 25 units would be more coins than lie
// there.
TEST_F(ThiefTest, OnAPileOfCoinsStandingForSeveralUnitsTheShareIsCountedInCoins) {
    LoadThief(25, 0, nlohmann::json::object(), nlohmann::json::object(), nlohmann::json::array(),
              {{"_visualLimit", 5}});
    ASSERT_EQ(Pile("Far Pile").GetCount(), 5);
    Raid();
    TakeAtTheFarPile();
    // The share is taken from the 5 coins that lie there: 30 % of 5 is 1.5, cut to 1. That one
    // coin stands for 5 units, so the pile falls from 25 to 20.
    EXPECT_EQ(Robber().Gatherer().Stack().Count(), 1);
    EXPECT_EQ(Pile("Far Pile").Count(), 20);
    StepSeconds(1.1f);
    EXPECT_EQ(Robber().Mover().Target(), &Object("Escape A").GetTransform()) << "a full load runs off";
}

TEST_F(ThiefTest, EveryTargetChangePostponesTheNextRaidAndOneRaidTimerRuns) {
    LoadThief(25);
    EXPECT_FLOAT_EQ(Spawner().Period(), POSTPONED) << "the player's first target postponed the first raid";
    StepSeconds(5);
    // Setting the same target twice still counts as two changes, which with the one at load makes
    // three log lines.
    _player->SetNextTarget(&_player->GetTransform());
    StepSeconds(1);
    _player->SetNextTarget(&_player->GetTransform());
    EXPECT_EQ(Logged("recalcuate thief"), 3);
    // Reaches 17.8 s after the load and 11.8 s after the last change. The timers of the load and
    // of the first change would have run out at 12 s and 17 s, so one left running would already
    // show up as a raid.
    StepSeconds(POSTPONED - 0.2f);
    EXPECT_EQ(Logged("create thief"), 0);
    StepSeconds(0.4f);
    EXPECT_EQ(Logged("create thief"), 1);
    EXPECT_EQ(Logged("suc create thief"), 1);
    EXPECT_FLOAT_EQ(Spawner().Period(), PERIOD) << "after a postponed raid the period is normal again";
    StepSeconds(PERIOD);
    EXPECT_EQ(Logged("create thief fail"), 1) << "no second raid while the thief is out";
    EXPECT_EQ(Logged("create thief"), 1);
}

TEST_F(ThiefTest, ScenesWhoseRaidsCouldNotEndFailToLoad) {
    InstallGameSceneCheck(_engine.Get());
    // A pile with a stack but no usage position. It lies in the scene in each case, yet causes a
    // fault only where _storages names it.
    nlohmann::json barePile = {{"name", "Bare Pile"},
                               {"id", 750},
                               {"components",
                                {{{"type", "MoneyStorage"},
                                  {"id", 751},
                                  {"fields",
                                   {{"_consumableType", static_cast<int>(ConsumableType::Money)},
                                    {"_stacks", {{{"_maxSize", 5}, {"_startPoint", Ref(750)}}}}}}}}}};
    struct Case {
        const char* name;
        nlohmann::json thiefFields;
        nlohmann::json spawnerFields;
        const char* fault;
    };
    // In "no pile" both lists are emptied, so they stay equally long and the missing pile is the
    // fault that gets reported.
    const std::vector<Case> cases = {
        {"load points not parallel",
         nlohmann::json::object(),
         {{"_loadPoints", {Ref(740)}}},
         "'_loadPoints'"},
        {"a pile without a spot",
         nlohmann::json::object(),
         {{"_storages", {Ref(703), Ref(751)}}},
         "Bare Pile has no usage position"},
        {"no pile",
         nlohmann::json::object(),
         {{"_storages", nlohmann::json::array()}, {"_loadPoints", nlohmann::json::array()}},
         "'_storages'"},
        {"no escape",
         {{"_escapePoints", nlohmann::json::array()}},
         nlohmann::json::object(),
         "'_escapePoints'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadThief(25, 0, c.thiefFields, c.spawnerFields, nlohmann::json::array({barePile}));
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.fault));
        }
        // Makes the next case take the LoadPlayer path, as a refused load leaves no running game
        // to restart.
        _player = nullptr;
    }
}

} // namespace
