/*
 * Loads small workplace scenes built from JSON and expects the errors that refuse them to name the
 * faulty field or count. LoadError and CheckError turn a thrown SceneFileError into its text and
 * give an empty string on success, so a test can match on the message alone. Two tests install the
 * game's scene check before loading; the toilet line test instead runs the workplace rules after
 * the load, between starting one worker and the next.
 */
#include "WorkplaceFixture.h"
#include "engine/assets/SceneLoader.h"
#include "game/GameSceneChecks.h"
#include "game/foundation/SceneCheck/SceneCheck.h"
#include "game/workplace/WorkplaceSceneRules.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Scenes the loader refuses, each for what it would otherwise run into later in the game.
class WorkplaceRulesTest : public WorkplaceFixture {
  protected:
    // The load's error, empty when the scene loaded.
    std::string LoadError(const std::vector<nlohmann::json>& objects) {
        try {
            LoadWith(objects);
        } catch (const engine::SceneFileError& e) {
            return e.what();
        }
        return "";
    }
    // The error of checking the loaded scene again, now that its workers know their toilet room.
    std::string CheckError() {
        SceneCheck check;
        AddWorkplaceSceneRules(check);
        try {
            check.Run(_engine.Get(), *_engine->Scenes().ActiveScene());
        } catch (const engine::SceneFileError& e) {
            return e.what();
        }
        return "";
    }
};

struct DataCase {
    const char* field;
    std::function<void(nlohmann::json&)> change;
};

TEST_F(WorkplaceRulesTest, AWorkerWithAnEmptySmileListFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    const std::vector<DataCase> cases = {
        {"_goToiletSmiles", [](nlohmann::json& f) { f["_goToiletSmiles"] = nlohmann::json::array(); }},
        {"_goWorkSmiles", [](nlohmann::json& f) { f["_goWorkSmiles"] = nlohmann::json::array(); }},
    };
    for (const DataCase& c : cases) {
        // Built anew for each case, so only one list is empty at a time.
        std::vector<nlohmann::json> worker = WorkerObjects(0);
        for (nlohmann::json& object : worker) {
            if (object["name"] == "Worker Data 0") {
                c.change(object["components"][0]["fields"]);
            }
        }
        // A scene that loads gives an empty string, which holds no field name, so a missing
        // refusal fails here too.
        EXPECT_THAT(LoadError(Join({ToiletRoomObjects(1, 2), worker})), HasSubstr(c.field));
    }
}

TEST_F(WorkplaceRulesTest, AToiletLineNeedsAPlaceForEveryWorkerOfItsRoom) {
    LoadWith(Join({ToiletRoomObjects(1, 1), WorkerObjects(0), WorkerObjects(1)}));
    StartWorker(0);
    // Both workers are in the scene already, but only a started one counts: one place suffices
    // until the second starts.
    EXPECT_EQ(CheckError(), "");
    StartWorker(1);
    EXPECT_THAT(CheckError(), HasSubstr("1 places for 2 workers"));
}

TEST_F(WorkplaceRulesTest, ATimedRoomNeedsAMeanBreakPeriodForEachZone) {
    InstallGameSceneCheck(_engine.Get());
    // In nlohmann's braces a list made up of pairs that start with a string becomes an object, any
    // other list an array. The extra braces therefore keep the one-element lists arrays, while
    // {30, 60} is an array of two numbers against a single zone.
    nlohmann::json room = {
        {"name", "Block"},
        {"id", 3000},
        {"children",
         {{{"name", "Room"},
           {"id", 3100},
           {"children",
            {{{"name", "Zone"},
              {"id", 3110},
              {"active", false},
              {"components", {{{"type", "ActivationZone"}}}}}}},
           {"components",
            {{{"type", "RoomWithBreakTimer"},
              {"fields", {{"_activationZones", {{{"ref", 3110}}}}, {"_timeToBreakOnGrade", {30, 60}}}}}}}}}}};
    EXPECT_THAT(LoadError({room}), HasSubstr("_timeToBreakOnGrade"));
}

} // namespace
