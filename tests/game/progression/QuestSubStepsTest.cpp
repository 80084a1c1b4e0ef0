/*
 * Tests the two kinds of step that own sub-steps, a composite and a router, as the first step of a
 * two-step chain. Load places three sub-steps beside the chain and lists them in the owner's
 * "_parts"; records written before Resume decide which are done. Finishing sub-steps then drives
 * the owner, and the owner's own end shows as the chain moving to index 1. The last test covers
 * setups that must be refused while loading.
 */
#include "QuestFixture.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/progression/quests/RouterTutorialPart.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// Sub-step i is object 700 + 2 * i with component 701 + 2 * i, well above the ids the chain's
// steps take.
constexpr int SUB_STEP = 700;
constexpr StepRecord DONE{BaseTutorialPart::FINISHED, false, false};
constexpr StepRecord RUNNING{0, true, false};
constexpr StepRecord FRESH{};

// The quest scene whose first step runs three sub-steps of its own, "Sub 0" to "Sub 2", kept out
// of the chain, with the auto set-up off and no next steps.
class QuestSubStepsTest : public QuestFixture {
  protected:
    void Load(const char* type, nlohmann::json subStep = {{"_autoSetUp", false}}) {
        nlohmann::json parts = nlohmann::json::array();
        // Emptied on each call, since tables load several times and leftovers would put the same
        // ids into the scene twice.
        _moreObjects = nlohmann::json::array();
        for (int i = 0; i < 3; ++i) {
            parts.push_back(Ref(SUB_STEP + 2 * i + 1));
            _moreObjects.push_back(
                {{"name", SubName(i)},
                 {"id", SUB_STEP + 2 * i},
                 {"components",
                  {{{"type", "TestStep"}, {"id", SUB_STEP + 2 * i + 1}, {"fields", subStep}}}}});
        }
        StepSetup owner;
        owner.type = type;
        owner.fields = {{"_parts", parts}};
        LoadQuest({owner, {}});
    }
    // Records for the chain's first step and the sub-steps, for the next start.
    void WriteSubRecords(StepRecord owner, const std::vector<StepRecord>& subSteps) {
        // Goes first because it leaves the scene. The sub-steps' own saves are then out of the way
        // and cannot overwrite the records written below.
        WriteRecords({owner});
        for (std::size_t i = 0; i < subSteps.size(); ++i) {
            TutorialPartModel model;
            model._complitePart = subSteps[i].progress;
            model._inProgress = subSteps[i].inProgress;
            // The same key form as StepKey, built from the id of the sub-step's object:
            // "702TutorialPartGoods" for the second one.
            SaveSystem::Saver::SaveAsync(model, std::to_string(SUB_STEP + 2 * i) + "TutorialPartGoods");
        }
    }
    static std::string SubName(int i) { return "Sub " + std::to_string(i); }
    TestStep& Sub(int i) { return Get<TestStep>(SubName(i)); }
    std::vector<bool> SubsStarted() { return {Sub(0).IsStarted(), Sub(1).IsStarted(), Sub(2).IsStarted()}; }
};

TEST_F(QuestSubStepsTest, ACompositeRunsItsSubStepsInTurnOnlyOnceItRuns) {
    Load("ComplecsTutorialPart");
    Step();
    // Finished before the camera has reached the owner. The sub-step is done, but an owner that is
    // not running must not start the next one.
    Sub(0).Finish();
    EXPECT_FALSE(Sub(1).IsStarted()) << "the composite is not running yet";
    Resume();
    Seconds(12);
    ASSERT_TRUE(PartAt(0).IsStarted());
    EXPECT_EQ(SubsStarted(), (std::vector<bool>{true, true, false})) << "the sub-step done before is passed";
    Sub(1).Finish();
    EXPECT_EQ(SubsStarted(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(CurrentIndex(), 0);
    // The last sub-step finishes the composite, and that in turn moves the chain on.
    Sub(2).Finish();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(StoredStep(0)._complitePart, BaseTutorialPart::FINISHED);
}

// The router runs the first listed step not complete; each one done while it runs starts the next
// open one, and with none left the router is done.
TEST_F(QuestSubStepsTest, ARouterReroutesToTheFirstOpenListedStep) {
    struct Case {
        const char* name;
        std::vector<StepRecord> subSteps;
        int current;
    };
    // The third case leaves a gap: the router starts at 1, and once that is finished it has to
    // pass 2, which is already done, and end.
    const std::vector<Case> cases = {
        {"all open", {FRESH, FRESH, FRESH}, 0},
        {"the first done", {DONE, FRESH, FRESH}, 1},
        {"the first and the last done", {DONE, FRESH, DONE}, 1},
        {"a running one is open", {DONE, DONE, RUNNING}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("RouterTutorialPart");
        // The owner's record says it was running, so the chain resumes at the router and not at
        // the step after it.
        WriteSubRecords(RUNNING, c.subSteps);
        Resume();
        Seconds(12);
        auto& router = Get<RouterTutorialPart>(StepName(0));
        ASSERT_TRUE(router.IsStarted());
        for (int i = c.current; i < 3; ++i) {
            // A sub-step done from its record is never the router's current one, so there is
            // nothing to finish.
            if (Sub(i).IsComplite()) {
                continue;
            }
            ASSERT_EQ(router.CurrentPart(), &Sub(i));
            EXPECT_TRUE(Sub(i).IsStarted());
            // While a listed step is still open the chain must stay on the router.
            ASSERT_EQ(CurrentIndex(), 0);
            Sub(i).Finish();
        }
        EXPECT_EQ(router.CurrentPart(), nullptr);
        EXPECT_EQ(CurrentIndex(), 1) << "nothing left: the router is done";
    }
}

TEST_F(QuestSubStepsTest, ARouterWithEveryListedStepDoneIsDoneAtItsStart) {
    Load("RouterTutorialPart");
    // No sub-step is finished by the test, so the router has to notice on its own, as it starts,
    // that nothing is left to run.
    WriteSubRecords(FRESH, {DONE, DONE, DONE});
    Resume();
    Seconds(12);
    EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(QuestSubStepsTest, SubStepsTheOwnerCannotRunFailTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    struct Case {
        const char* type;
        nlohmann::json subStep;
        const char* message;
    };
    // The first case leaves "_autoSetUp" out and the second sets it to true. Both must be refused,
    // so a sub-step has to switch it off explicitly.
    const std::vector<Case> cases = {
        {"ComplecsTutorialPart", nlohmann::json::object(), "auto set-up"},
        {"RouterTutorialPart", {{"_autoSetUp", true}}, "auto set-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        try {
            Load(c.type, c.subStep);
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.message));
        }
    }
    for (const char* type : {"ComplecsTutorialPart", "RouterTutorialPart"}) {
        SCOPED_TRACE(type);
        StepSetup owner;
        owner.type = type;
        // No sub-steps are needed here: the owner is given no "_parts" at all, and the message
        // must name that field.
        _moreObjects = nlohmann::json::array();
        try {
            LoadQuest({owner, {}});
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr("_parts"));
        }
    }
}

} // namespace
