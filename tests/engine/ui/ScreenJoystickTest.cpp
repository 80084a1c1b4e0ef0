/*
 * Checks the stick itself by calling its pointer methods directly, and then two helpers: a driver
 * that tilts a stick from code, and an input action that reports presses. A press sets the centre,
 * a drag turns the offset from that centre into a direction and a magnitude, and a lift clears the
 * direction. The tests also pin what survives a disabled component as against a hidden object, and
 * the order of the events around these changes. Positions are in pixels, so with the usual half
 * size of 100 an offset of 50 reads as 0.5.
 */
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/InputAction.h"
#include "engine/ui/JoystickDriver.h"
#include "support/AddWithFields.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using ::testing::ElementsAre;

class ScreenJoystickTest : public ::testing::Test {
  protected:
    // A stick of 100 px half size, as a scene file would set it.
    engine::ScreenJoystick& Make(const nlohmann::json& fields = nlohmann::json::object()) {
        // Creates a new object on each call, so a loop over cases gets an untouched stick every
        // time, although all of them live in one engine.
        return AddWithFields<engine::ScreenJoystick>(_engine->CreateObject("Joystick"), "ScreenJoystick",
                                                     fields);
    }

    TestEngine _engine;
};

struct TouchCase {
    const char* name;
    nlohmann::json fields;
    // An offset from the press point, not a screen position; the test adds the press point to it.
    Vector2 dragTo;
    Vector2 direction;
    float magnitude;
};

// The offset is divided by half size times canvas scale. 15 / 100 = 0.15 lies under the dead zone
// of 0.2, so only the magnitude shows it. (50, -30) has the magnitude sqrt(0.25 + 0.09) =
// 0.583095. With a scale of 2, 100 / (100 * 2) = 0.5. For the 50 x 200 stick, 25 / 50 and 100 /
// 200 both give 0.5, with the magnitude sqrt(0.5).
const TouchCase TOUCH_CASES[] = {
    {"within the dead zone the direction is zero but the magnitude is kept",
     {{"_deadZone", 0.2}},
     {15, 0},
     {0, 0},
     0.15f},
    {"half way out", {}, {50, -30}, {0.5f, -0.3f}, 0.583095f},
    {"beyond the rim the direction has length 1 and the magnitude goes on", {}, {0, 250}, {0, 1}, 2.5f},
    {"the horizontal axis alone", {{"_axisOptions", 1}}, {30, 40}, {0.3f, 0}, 0.3f},
    {"the canvas scale widens the stick", {{"_canvasScaleFactor", 2}}, {100, 0}, {0.5f, 0}, 0.5f},
    {"a stick of another shape divides each axis by its own half size",
     {{"_backgroundHalfSize", {50, 200}}},
     {25, 100},
     {0.5f, 0.5f},
     0.707107f},
};

TEST_F(ScreenJoystickTest, TheDirectionIsTheOffsetOverTheHalfSize) {
    for (const TouchCase& c : TOUCH_CASES) {
        engine::ScreenJoystick& stick = Make(c.fields);
        stick.OnPointerDown({500, 300});
        stick.OnDrag(Vector2{500, 300} + c.dragTo);
        EXPECT_NEAR(stick.Direction().x, c.direction.x, 1e-5f) << c.name;
        EXPECT_NEAR(stick.Direction().y, c.direction.y, 1e-5f) << c.name;
        EXPECT_NEAR(stick.Magnitude(), c.magnitude, 1e-5f) << c.name;
    }
}

TEST_F(ScreenJoystickTest, TheBackgroundAppearsUnderTheFingerAndFollowsItBeyondTheThreshold) {
    engine::ScreenJoystick& stick = Make({{"_moveThreshold", 1}});
    EXPECT_FALSE(stick.IsPressed());
    stick.OnPointerDown({500, 300});
    EXPECT_TRUE(stick.IsPressed());
    EXPECT_EQ(stick.BackgroundPosition(), (Vector2{500, 300}));
    // The finger is 250 px out, or 2.5 half sizes. The part beyond the threshold of 1 is 1.5 half
    // sizes, so the centre moves 150 px, from 500 to 650.
    stick.OnDrag({750, 300});
    EXPECT_NEAR(stick.BackgroundPosition().x, 650, 1e-3f) << "dragged 2.5 half sizes: it follows by 1.5";
    // 650 is the moved centre. Measured from the first press point the direction would be 1 rather
    // than 0.
    stick.OnDrag({650, 300});
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0})) << "the finger is back over the centre";
}

TEST_F(ScreenJoystickTest, TheEventsComeAroundTheOffsetsAndTheMagnitudeOutlivesTheTouch) {
    engine::ScreenJoystick& stick = Make();
    std::vector<std::string> heard;
    // Records both values as they stand during the event, cut to two decimals: 0.800000 becomes
    // "0.80".
    auto note = [&](const char* what) {
        heard.push_back(std::string(what) + " " + std::to_string(stick.Magnitude()).substr(0, 4) + " " +
                        std::to_string(stick.Direction().x).substr(0, 4));
    };
    stick.PoiterDownEvent.Subscribe([&] { note("down"); });
    stick.DragingEvent.Subscribe([&] { note("drag"); });
    stick.PoiterUpEvent.Subscribe([&] { note("up"); });
    stick.OnPointerDown({0, 0});
    stick.OnDrag({80, 0});
    stick.OnPointerUp();
    // The press itself raises a drag event after the down event, hence two drags. The drag event
    // comes after the new offset is stored, and the up event before the direction is cleared, so
    // its listeners still read 0.80.
    EXPECT_THAT(heard, ElementsAre("down 0.00 0.00", "drag 0.00 0.00", "drag 0.80 0.80", "up 0.80 0.80"));
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0}));
    EXPECT_NEAR(stick.Magnitude(), 0.8f, 1e-6f);
}

TEST_F(ScreenJoystickTest, ADisabledStickTakesNoNewFinger) {
    engine::ScreenJoystick& stick = Make();
    stick.SetEnabled(false);
    stick.OnPointerDown({0, 0});
    // Without an accepted press, a drag has no centre to measure from and must leave the direction
    // at zero.
    stick.OnDrag({60, 0});
    EXPECT_FALSE(stick.IsPressed());
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0}));
}

// A held finger outlives a switched-off stick: it steers nothing meanwhile, but it follows the
// finger, so switched on again the stick points where the finger is, or is let go if it lifted.
TEST_F(ScreenJoystickTest, AFingerHeldWhileTheStickIsOffIsKeptUntilItLifts) {
    struct Case {
        const char* name;
        bool liftedWhileOff;
        bool pressedAfter;
        Vector2 directionAfter;
    };
    for (Case c :
         {Case{"held through", false, true, {0.9f, 0}}, Case{"lifted while off", true, false, {0, 0}}}) {
        engine::ScreenJoystick& stick = Make();
        std::vector<std::string> events;
        stick.PoiterUpEvent.Subscribe([&] { events.push_back("up"); });
        stick.OnPointerDown({0, 0});
        stick.OnDrag({60, 0});
        stick.SetEnabled(false);
        EXPECT_TRUE(stick.IsPressed()) << c.name;
        EXPECT_EQ(stick.Direction(), (Vector2{0, 0})) << c.name << ": a stick that is off steers nothing";
        // Moves the finger from 60 to 90 px while the stick is off. The direction still reads
        // zero, but the position is kept and gives 0.9 once the stick is on again.
        stick.OnDrag({90, 0});
        EXPECT_EQ(stick.Direction(), (Vector2{0, 0})) << c.name;
        if (c.liftedWhileOff) {
            stick.OnPointerUp();
        }
        stick.SetEnabled(true);
        EXPECT_EQ(stick.IsPressed(), c.pressedAfter) << c.name;
        EXPECT_NEAR(stick.Direction().x, c.directionAfter.x, 1e-5f) << c.name;
        EXPECT_NEAR(stick.Direction().y, c.directionAfter.y, 1e-5f) << c.name;
        // Switching off raises no up event by itself. The one expected event comes from the lift,
        // which is reported even while the stick is off.
        EXPECT_EQ(events.size(), c.liftedWhileOff ? 1u : 0u) << c.name;
        // Gives 0.2 for a finger still held and leaves zero for one that lifted.
        stick.OnDrag({20, 0});
        EXPECT_EQ(stick.Direction().x > 0, c.pressedAfter) << c.name << ": only a held touch drags";
    }
}

TEST_F(ScreenJoystickTest, HidingTheStickLetsGoOfIt) {
    engine::ScreenJoystick& stick = Make();
    stick.OnPointerDown({0, 0});
    stick.OnDrag({60, 0});
    // Unlike SetEnabled(false), deactivating the object ends the touch, so showing it again must
    // not bring back the old direction of 0.6.
    stick.GetGameObject().SetActive(false);
    stick.GetGameObject().SetActive(true);
    EXPECT_FALSE(stick.IsPressed()) << "a hidden stick hears no lift";
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0}));
}

TEST_F(ScreenJoystickTest, TheDriverTiltsTheStickFromItsRestPoint) {
    engine::ScreenJoystick& stick = Make();
    engine::JoystickDriver driver(stick);
    driver.SetRest({200, 200});
    // The first tilt presses the stick at the rest point, so the rest point is set before it. A
    // later tilt turns the stick already held, with no release between.
    driver.Tilt({0.3f, 0.4f});
    EXPECT_EQ(stick.BackgroundPosition(), (Vector2{200, 200}));
    EXPECT_NEAR(stick.Direction().x, 0.3f, 1e-5f);
    EXPECT_NEAR(stick.Direction().y, 0.4f, 1e-5f);
    driver.Tilt({-0.5f, 0});
    EXPECT_NEAR(stick.Direction().x, -0.5f, 1e-5f);
    driver.Release();
    EXPECT_FALSE(stick.IsPressed());
}

TEST(InputActionTest, ReportsOnlyWhileEnabledAndDisablingCancelsAPress) {
    engine::InputAction action;
    std::vector<std::string> heard;
    action.StartedEvent.Subscribe([&] { heard.push_back("started"); });
    action.CanceledEvent.Subscribe([&] { heard.push_back("canceled"); });
    // Begun before Enable, so it is not reported. Of the two begins after Enable only the first
    // is, and Disable turns the open press into a cancel, which leaves nothing for End to report.
    action.Begin();
    action.Enable();
    action.Begin();
    action.Begin();
    action.Disable();
    action.End();
    EXPECT_THAT(heard, ElementsAre("started", "canceled"));
}

} // namespace
