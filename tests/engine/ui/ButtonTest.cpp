#include "engine/ui/Button.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ButtonTest, ClickReachesTheListenersOfItsStartOnlyWhileActiveAndEnabled) {
    TestEngine engine;
    engine::GameObject& object = engine->CreateObject("Button");
    auto& button = AddWithFields<engine::Button>(object, "Button");
    std::vector<int> heard;
    std::uint64_t second = 0;
    button.ClickedEvent.Subscribe([&] {
        heard.push_back(1);
        button.ClickedEvent.Unsubscribe(second);
        button.ClickedEvent.Subscribe([&] { heard.push_back(3); });
    });
    second = button.ClickedEvent.Subscribe([&] { heard.push_back(2); });
    button.Click();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));

    heard.clear();
    button.SetEnabled(false);
    button.Click();
    button.SetEnabled(true);
    object.SetActive(false);
    button.Click();
    EXPECT_TRUE(heard.empty());
}

} // namespace
