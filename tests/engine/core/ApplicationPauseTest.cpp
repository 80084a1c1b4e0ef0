/*
 * Checks what the engine does when the application is paused or resumed, and how it runs callbacks
 * put off to the next frame. Pausing raises an event and writes changed preferences to the data
 * folder without waiting for a step, while deferred callbacks need a step to run.
 */
#include "engine/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

TEST(ApplicationPauseTest, EveryNotificationIsRaisedRepeatsIncluded) {
    TestEngine engine;
    std::vector<bool> heard;
    engine->ApplicationPauseEvent.Subscribe([&heard](bool paused) { heard.push_back(paused); });
    // Repeated values are deliberate: an engine that raised the event on changes alone would
    // report three of these five.
    for (bool paused : {true, true, false, false, true}) {
        engine->SetApplicationPaused(paused);
        EXPECT_EQ(engine->ApplicationPaused(), paused);
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false, true}));
}

TEST(ApplicationPauseTest, GoingToTheBackgroundWritesThePreferencesAtOnce) {
    TestEngine engine;
    engine->Prefs().SetInt("AmplitudeLevelsStarted", 3);
    std::filesystem::path file = engine.DataFolder() / engine::Preferences::FILE_NAME;
    // A resume writes nothing even with a changed preference waiting, so the file appears through
    // the pause below.
    engine->SetApplicationPaused(false);
    EXPECT_FALSE(std::filesystem::exists(file));
    engine->SetApplicationPaused(true);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(engine->Prefs().IsDirty());
}

TEST(RunNextFrameTest, CallbacksRunOnceAtTheStartOfTheNextFrameAndAThrowIsLogged) {
    TestEngine engine;
    std::vector<int> ran;
    engine->RunNextFrame([&] { ran.push_back(1); });
    engine->RunNextFrame([] { throw std::runtime_error("refused"); });
    // The throw before this callback must not stop it. The callback it queues while running waits
    // for the following step, so 4 is absent from the first result.
    engine->RunNextFrame([&] {
        ran.push_back(3);
        engine->RunNextFrame([&] { ran.push_back(4); });
    });
    EXPECT_TRUE(ran.empty());
    engine.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    engine.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    engine.Step();
    EXPECT_EQ(ran.size(), 3u);
    auto exceptions = engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "refused");
}

} // namespace
