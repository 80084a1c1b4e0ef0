/*
 * Checks that SocialSdk finishes its initialisation in a later frame, with the scripted result,
 * and passes changes of the game's visibility to the handler given at Init.
 */
#include "engine/services/SocialSdk.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SocialSdkTest, InitialisationCompletesAtTheNextFrameAsScripted) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        TestEngine engine;
        auto& sdk = engine->Module<engine::SocialSdk>();
        sdk.SetInitSucceeds(succeeds);
        std::vector<bool> seenAtCompletion;
        // The callback notes the state it sees, so the result must be set before it runs. It runs
        // once on failure too, and then sees false.
        sdk.Init([&] { seenAtCompletion.push_back(sdk.IsInitialized()); }, nullptr);
        EXPECT_FALSE(sdk.IsInitialized());
        EXPECT_TRUE(seenAtCompletion.empty());
        engine.Step(2);
        EXPECT_EQ(seenAtCompletion, std::vector<bool>{succeeds});
        EXPECT_EQ(sdk.IsInitialized(), succeeds);
        EXPECT_EQ(sdk.InitCalls(), 1);
    }
}

TEST(SocialSdkTest, HidingAndShowingTheGameReachTheHandlerGivenAtInit) {
    TestEngine engine;
    auto& sdk = engine->Module<engine::SocialSdk>();
    // No handler exists yet, so this call is lost: the list below holds just the two calls made
    // after Init.
    sdk.ShowGame(false);
    std::vector<bool> shown;
    sdk.Init(nullptr, [&shown](bool gameShown) { shown.push_back(gameShown); });
    sdk.ShowGame(false);
    sdk.ShowGame(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    sdk.ActivateApp();
    sdk.ActivateApp();
    EXPECT_EQ(sdk.Activations(), 2);
}

} // namespace
