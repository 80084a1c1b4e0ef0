/*
 * Buys a way out once its price is down to zero, resumes the scene and checks which objects are on
 * in both runs. The extra objects must be in _moreObjects before LoadQuest builds the scene. The
 * place reaches them by numeric id, while the checks look them up by name.
 */
#include "PlaceFixture.h"
#include "QuestFixture.h"
#include "game/progression/places/BuyFarmPlace.h"
#include "game/progression/quests/QuestPanel.h"

#include <gtest/gtest.h>

namespace {

// The quest chain's scene with a way out, "Place" (price 400): its price panel, the transition
// zone and its button (both off), the bus and the level list's object (off).
class ExitPlaceTest : public QuestFixture {
  protected:
    void LoadExit() {
        _moreObjects = nlohmann::json::array({{{"name", "Bus Stop"}, {"id", 940}},
                                              {{"name", "Panel"}, {"id", 941}},
                                              {{"name", "Transition Zone"}, {"id", 942}, {"active", false}},
                                              {{"name", "Transition Button"},
                                               {"id", 943},
                                               {"active", false},
                                               {"components", {{{"type", "Button"}, {"id", 944}}}}},
                                              {{"name", "Bus"}, {"id", 945}},
                                              {{"name", "Level List"}, {"id", 946}, {"active", false}},
                                              PlaceObject({.price = 400,
                                                           .type = "BuyFarmPlace",
                                                           .fields = {{"_transitionButon", Ref(944)},
                                                                      {"_transitionArea", Ref(942)},
                                                                      {"_car", Ref(945)},
                                                                      {"_level", Ref(946)},
                                                                      {"_panel", Ref(941)}},
                                                           .id = 960,
                                                           .grown = 940},
                                                          0)});
        LoadQuest({{}, {}});
    }
    // Looked up afresh on each call, so the test keeps no reference across Resume.
    BuyFarmPlace& Exit() { return Get<BuyFarmPlace>("Place"); }
    bool Shown(const char* name) { return Object(name).ActiveSelf(); }
};

TEST_F(ExitPlaceTest, ABoughtExitOpensTheWayAndShowsItAgainAtTheNextStart) {
    LoadExit();
    // Replaces the scene's 400, so the purchase does not depend on the player's money.
    Exit().SetCost(0);
    Exit().Buy();
    EXPECT_TRUE(Shown("Transition Zone"));
    EXPECT_TRUE(Shown("Transition Button"));
    EXPECT_FALSE(Shown("Panel"));
    // Panel() is the fixture's quest panel, not the object named "Panel" checked just above.
    EXPECT_FALSE(Panel().GetGameObject().ActiveSelf()) << "no reward waits on the quest panel";
    Resume();
    EXPECT_TRUE(Shown("Transition Zone"));
    EXPECT_TRUE(Shown("Transition Button"));
    // Checked only after the resume; the test leaves open whether the purchase itself switches it
    // on.
    EXPECT_TRUE(Shown("Level List"));
    EXPECT_FALSE(Shown("Panel"));
    // Zero rather than the scene file's 400 shows that the cost came from the save.
    EXPECT_EQ(static_cast<int>(Exit().Cost()), 0);
}

} // namespace
