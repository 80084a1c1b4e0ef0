/*
 * Checks when the spawner tries to create a customer, when a try succeeds, how quest steps change
 * its cap and cool-down, and how a finished customer leaves. Each test loads a small shop through
 * LoadSpawner, which also swaps in scripted draws, so chances are fixed while exits stay random.
 * Tests then either call Generate for a single try, or StartSpawn and step time to exercise the
 * cool-down. Quest steps report a progress fixed at load and raise their finish event on demand,
 * which separates the state read at creation from the changes that come later.
 */
#include "game/customers/ConsumerGenerator.h"
#include "CustomerPrefab.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/movement/NPCMover.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/Quest.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

namespace {

using ::testing::HasSubstr;

// A quest step finished when the test says so, with the progress the scene gives it.
class FakeQuestStep final : public BaseTutorialPart {
  public:
    float GetProgress() const override { return _progress; }
    // Only raises the event; the progress stays as loaded, so listeners must act on the event
    // itself.
    void Finish() { FinishTutorPartEvent(this); }

    template <class B> static void Describe(B& t) { t.Field("_progress", &FakeQuestStep::_progress); }

  private:
    float _progress = 0;
};

// The chain's list of steps without the chain running: nothing here flies cameras or starts steps.
class FakeQuest final : public Quest {
  public:
    void Start() override {}

    template <class B> static void Describe(B& t) {
        // The accessor returns a reference, so the loader fills the quest's own list and not a
        // copy.
        t.Field("_steps", std::function<std::vector<BaseTutorialPart*>&(FakeQuest&)>(
                              [](FakeQuest & quest) -> auto& { return quest.MutableTutorialParts(); }));
    }
};

// Chances given by the test, in order, then 0; exits drawn by the engine. Counts the attempts.
class ScriptedSpawnDraws final : public SpawnDraws {
  public:
    using SpawnDraws::SpawnDraws;
    // Counts the try even when the script has run out. The fallback 0 exceeds no probability, so
    // an unscripted try below the cap spawns.
    float Chance() override {
        ++attempts;
        if (chances.empty()) {
            return 0;
        }
        float next = chances.front();
        chances.pop_front();
        return next;
    }
    std::deque<float> chances;
    int attempts = 0;
};

constexpr int STEPS = 4;
// First ids of each group: exits take 510 to 512, step components 530 to 533 and their objects 540
// to 543. The groups must not overlap.
constexpr int START = 500;
constexpr int EXITS = 510;
constexpr int QUEST = 520;
constexpr int STEP = 530;

// A shop with a pool of customers, a start point, exits A, B and C at (10, 0, 0), (20, 0, 0) and
// (30, 0, 0), a quest of four steps and the spawner.
class ConsumerGeneratorTest : public GoodsFixture {
  protected:
    ConsumerGeneratorTest() {
        _engine->Types().Register<FakeQuestStep>("FakeQuestStep");
        _engine->Types().Register<FakeQuest>("FakeQuest");
        InstallGameSceneCheck(_engine.Get());
        std::filesystem::path prefab = _folder.Path() / "Customer.json";
        std::ofstream(prefab) << customer_prefab::CustomerPrefab().dump();
        _extraInstallers = customer_prefab::ShopInstallers(prefab.string(), 2, 2);
    }

    // The spawner with the given fields over probability 1, cool-down 3, cap 3, three exits, no quest.
    void LoadSpawner(const nlohmann::json& fields, float questProgress = 0) {
        nlohmann::json spawner = {
            {"_startPos", {{"ref", START}}},
            {"_endPoses", {{{"ref", EXITS}}, {{"ref", EXITS + 1}}, {{"ref", EXITS + 2}}}},
            {"_probability", 1},
            {"_spawnCooldown", 3},
            {"_maxCount", 3}};
        // An empty argument arrives as a JSON null, which update would reject with an exception.
        // Given fields replace the defaults key by key.
        if (fields.is_object()) {
            spawner.update(fields);
        }
        nlohmann::json steps = nlohmann::json::array();
        nlohmann::json stepObjects = nlohmann::json::array();
        for (int i = 0; i < STEPS; ++i) {
            steps.push_back({{"ref", STEP + i}});
            stepObjects.push_back({{"name", "Step" + std::to_string(i)},
                                   {"id", STEP + 10 + i},
                                   {"components",
                                    {{{"type", "FakeQuestStep"},
                                      {"id", STEP + i},
                                      {"fields", {{"_progress", questProgress}}}}}}});
        }
        nlohmann::json objects = {
            {{"name", "Start"}, {"id", START}, {"position", {0, 0, 5}}},
            {{"name", "A"}, {"id", EXITS}, {"position", {10, 0, 0}}},
            {{"name", "B"}, {"id", EXITS + 1}, {"position", {20, 0, 0}}},
            {{"name", "C"}, {"id", EXITS + 2}, {"position", {30, 0, 0}}},
            {{"name", "Quest"},
             {"id", QUEST + 1},
             {"children", stepObjects},
             {"components", {{{"type", "FakeQuest"}, {"id", QUEST}, {"fields", {{"_steps", steps}}}}}}},
            {{"name", "Spawner"},
             {"id", 600},
             {"components", {{{"type", "ConsumerGenerator"}, {"fields", spawner}}}}}};
        Load(1, 1, false, objects);
        _spawner = &Get<ConsumerGenerator>("Spawner");
        // Made anew on each load, so attempts restart at 0 and a loop over cases can compare the
        // count of each case alone.
        _draws = std::make_unique<ScriptedSpawnDraws>(_engine->GetRandom());
        _spawner->SetDraws(*_draws);
    }
    // The caps match the listed steps by index. An empty list stands for every step of the quest.
    static nlohmann::json QuestFields(nlohmann::json listed, nlohmann::json caps) {
        return {{"_quest", {{"ref", QUEST}}}, {"_partWithChange", listed}, {"_changeValue", caps}};
    }
    static nlohmann::json AllSteps() {
        nlohmann::json listed = nlohmann::json::array();
        for (int i = 0; i < STEPS; ++i) {
            listed.push_back({{"ref", STEP + i}});
        }
        return listed;
    }
    FakeQuestStep& StepNumber(int i) { return Get<FakeQuestStep>("Step" + std::to_string(i)); }
    int Seconds(float seconds) {
        // Rounds to the nearest frame: 6.2 seconds give 372 frames even if the float product falls
        // just under 372.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        Step(frames);
        return frames;
    }
    void DespawnAll() {
        // Walks a copy, so a customer leaving the spawner's list during Despawn can't upset the
        // loop.
        std::vector<Consumer*> live = _spawner->Consumers();
        for (Consumer* customer : live) {
            customer->Despawn();
        }
    }
    void TearDown() override {
        // Stays null when the load throws, as in the test of too few caps.
        if (_spawner) {
            DespawnAll();
        }
        GoodsFixture::TearDown();
    }

    ConsumerGenerator* _spawner = nullptr;
    std::unique_ptr<ScriptedSpawnDraws> _draws;
};

TEST_F(ConsumerGeneratorTest, AnAttemptSpawnsWhenTheDrawDoesNotExceedTheProbabilityBelowTheCap) {
    struct Case {
        float probability;
        float draw;
        bool spawns;
    };
    // The limit itself counts as a success: 0.5 against 0.5 spawns and 0.51 does not. For the same
    // reason probability 0 still spawns on a draw of exactly 0.
    const Case cases[] = {{1, 1, true}, {1, 0.4f, true},    {0, 0.3f, false},
                          {0, 0, true}, {0.5f, 0.5f, true}, {0.5f, 0.51f, false}};
    for (const Case& c : cases) {
        LoadSpawner({{"_probability", c.probability}});
        int spawned = 0;
        _spawner->SpawnedConsumerEvent.Subscribe([&](Consumer&) { ++spawned; });
        _draws->chances = {c.draw};
        // Called directly, so the cool-down plays no part here.
        _spawner->Generate();
        EXPECT_EQ(spawned, c.spawns ? 1 : 0) << "probability " << c.probability << ", draw " << c.draw;
        ASSERT_EQ(_spawner->Consumers().size(), c.spawns ? 1u : 0u);
        if (c.spawns) {
            EXPECT_EQ(_spawner->Consumers()[0]->GetTransform().Position(), (engine::Vector3{0, 0, 5}))
                << "placed at the start";
        }
        DespawnAll();
    }
}

TEST_F(ConsumerGeneratorTest, TheCapCountsLiveCustomersAndOnlyGrows) {
    LoadSpawner({{"_maxCount", 2}});
    // The script is empty, so both tries below the cap draw 0 and spawn; the third stops at the
    // cap before drawing.
    for (int i = 0; i < 3; ++i) {
        _spawner->Generate();
    }
    EXPECT_EQ(_spawner->Consumers().size(), 2u);
    EXPECT_EQ(_draws->attempts, 2) << "a full spawner draws nothing";
    _spawner->SetMaxCount(1);
    EXPECT_EQ(_spawner->MaxCount(), 2);
    _spawner->SetMaxCount(4);
    EXPECT_EQ(_spawner->MaxCount(), 4);
}

TEST_F(ConsumerGeneratorTest, AnAttemptComesOnTheFirstTickPastTheCooldownAndANegativeOneCountsAsNone) {
    struct Case {
        float cooldown;
        float effective;
        int attemptsIn6Seconds;
    };
    // Ticks come once a second and must be past the cool-down, not equal to it. With 3 the try
    // comes at second 4 and the next would be at 8, so 6 seconds hold one; with 2.5 they come at 3
    // and 6; with 0 at every second.
    const Case cases[] = {{3, 3, 1}, {2.5f, 2.5f, 2}, {0, 0, 6}, {-2, 0, 6}};
    for (const Case& c : cases) {
        LoadSpawner({{"_spawnCooldown", c.cooldown}, {"_probability", 0}});
        // Draws of 0.5 against probability 0 never spawn, so the cap can't cut the tries short.
        // Ten are more than the 6 needed, which keeps the spawning fallback of 0 out of play.
        _draws->chances.assign(10, 0.5f);
        EXPECT_EQ(_spawner->SpawnCooldown(), c.effective);
        _spawner->StartSpawn();
        // The extra 0.2 seconds keep the tick at second 6 clear of the edge.
        Seconds(6.2f);
        EXPECT_EQ(_draws->attempts, c.attemptsIn6Seconds) << "cool-down " << c.cooldown;
    }
}

TEST_F(ConsumerGeneratorTest, ServingEveryTwoSecondsKeepsACooldownOfThreeFromSpawning) {
    LoadSpawner({});
    _spawner->StartSpawn();
    for (int i = 0; i < 5; ++i) {
        Seconds(2);
        // Starting again resets the wait, so after 10 seconds in all no single wait has passed 3.
        _spawner->StartSpawn();
    }
    EXPECT_EQ(_draws->attempts, 0);
    // Counted from the last restart, the tick at second 4 is the first one past 3.
    Seconds(4.2f);
    EXPECT_EQ(_draws->attempts, 1) << "a pause long enough lets the next attempt come";
}

TEST_F(ConsumerGeneratorTest, FinishedStepsRaiseTheCapAndSetTheCooldownByTheirIndex) {
    nlohmann::json fields = QuestFields(AllSteps(), {2, 4, 6, 8});
    fields["_spawnCooldown"] = 5;
    fields["_maxCount"] = 1;
    LoadSpawner(fields);
    EXPECT_EQ(_spawner->MaxCount(), 1) << "nothing finished yet";
    // Index 3 gives cap 8 and a cool-down of 5 + 3 * 0.5 = 6.5.
    StepNumber(3).Finish();
    EXPECT_GE(_spawner->MaxCount(), 8);
    EXPECT_FLOAT_EQ(_spawner->SpawnCooldown(), 6.5f);
    // The cool-down is worked out from the loaded 5 each time, so index 0 brings it back down,
    // while its cap of 2 is ignored because 8 is already reached.
    StepNumber(0).Finish();
    EXPECT_FLOAT_EQ(_spawner->SpawnCooldown(), 5);
    EXPECT_EQ(_spawner->MaxCount(), 8) << "the cap only grows";
    // Index 1 gives 5 + 0.5, again from the base and not from the value before.
    _spawner->CalibrateSizeOnFinish(StepNumber(1));
    EXPECT_FLOAT_EQ(_spawner->SpawnCooldown(), 5.5f) << "a resumed quest gives its last finished step";
}

TEST_F(ConsumerGeneratorTest, AtCreationTheQuestsStateSetsTheCap) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        float progress;
        int cap;
        float cooldown;
    };
    // With all four steps finished the last index counts: cap 9 and 5 + 3 * 0.5. In the other rows
    // the spawner's own cap of 3 and cool-down of 5 stand.
    const Case cases[] = {
        {"no quest", {}, 0, 3, 5},
        {"quest, steps listed, none finished", QuestFields(AllSteps(), {2, 4, 6, 8}), 0, 3, 5},
        {"quest all finished, every step listed by default",
         QuestFields(nlohmann::json::array(), {2, 4, 6, 9}), 1, 9, 6.5f},
    };
    for (const Case& c : cases) {
        nlohmann::json fields = c.fields;
        fields["_spawnCooldown"] = 5;
        LoadSpawner(fields, c.progress);
        EXPECT_EQ(_spawner->MaxCount(), c.cap) << c.what;
        EXPECT_FLOAT_EQ(_spawner->SpawnCooldown(), c.cooldown) << c.what;
    }
}

TEST_F(ConsumerGeneratorTest, ACustomerDoneLeavesThroughAnyExitButTheLastAndReturnsToThePoolOnArrival) {
    LoadSpawner({});
    std::set<std::string> used;
    // Repeated so that the random choice has ample chance to reach each exit it may use. Each
    // customer leaves before the next is made, so the cap of 3 is not met.
    for (int i = 0; i < 40; ++i) {
        _spawner->Generate();
        ASSERT_EQ(_spawner->Consumers().size(), 1u);
        Consumer& customer = *_spawner->Consumers()[0];
        customer.CompletedQuestEvent(customer);
        EXPECT_TRUE(_spawner->Consumers().empty()) << "it no longer counts while it walks out";
        engine::Transform* exit = customer.Mover().Target();
        ASSERT_NE(exit, nullptr);
        used.insert(exit->GetGameObject().Name());
        // Puts the customer on its exit to skip the walk; the few frames after it let the arrival
        // be noticed.
        customer.GetTransform().SetPosition(exit->Position());
        Step(8);
        ASSERT_EQ(customer.Pool(), nullptr) << "back in the pool on arrival";
        // Pooled customers are used again, so a handler left behind would run a second time for a
        // later visit.
        EXPECT_FALSE(customer.CompletedQuestEvent.HasHandlers()) << "the spawner unhooked itself";
    }
    EXPECT_EQ(used, (std::set<std::string>{"A", "B"}));
}

TEST_F(ConsumerGeneratorTest, FewerCapsThanListedStepsFailTheLoad) {
    try {
        // Four steps are listed but only three caps, so step 3 would have none; the load has to
        // throw before a spawner is handed to the test.
        LoadSpawner(QuestFields(AllSteps(), {2, 4, 6}));
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("fewer caps"));
    }
}

} // namespace
