/*
 * Checks that a slider's value stays between 0 and 1 by two different routes: a value set in code
 * is pulled into the range, while one read from scene fields outside it is refused with a scene
 * error.
 */
#include "engine/ui/Slider.h"
#include "engine/assets/LoadContext.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ValueCase {
    float given;
    float kept;
};

TEST(SliderTest, KeepsItsValueWithinZeroAndOne) {
    TestEngine engine;
    auto& slider = AddWithFields<engine::Slider>(engine->CreateObject("Fill"), "Slider");
    // NaN needs its own case because every ordered comparison with it is false, so it can slip
    // through a plain clamp; it is kept as 0.
    const ValueCase cases[] = {{0.25f, 0.25f},
                               {0, 0},
                               {1, 1},
                               {-0.5f, 0},
                               {3, 1},
                               {std::numeric_limits<float>::infinity(), 1},
                               {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (ValueCase c : cases) {
        slider.SetValue(c.given);
        EXPECT_EQ(slider.Value(), c.kept) << "given " << c.given;
    }
}

TEST(SliderTest, AScenesValueOutsideZeroAndOneFailsTheLoad) {
    TestEngine engine;
    engine::GameObject& object = engine->CreateObject("Fill");
    EXPECT_EQ(AddWithFields<engine::Slider>(object, "Slider", {{"_value", 0.5}}).Value(), 0.5f);
    // One value on each side of the range, as either bound could be missed alone.
    for (double value : {-0.1, 1.5}) {
        EXPECT_THROW(AddWithFields(object, "Slider", {{"_value", value}}), engine::SceneFileError) << value;
    }
}

} // namespace
