/*
 * Checks the two sources of a stick tilt on a desktop: held keys, and the raw axes of a pad.
 * Tables list an input with the tilt expected from it, as a vector between rest and length 1 with
 * y pointing up. Keyboard state builds up through Press and Release, while the pad's tilt is
 * worked out from the axes passed in and a fixed dead zone.
 */
#include "engine/ui/AnalogStick.h"
#include "engine/ui/KeyboardStick.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>

namespace {

using engine::Vector2;
using Key = engine::KeyboardStick::Key;

void ExpectNear(Vector2 actual, Vector2 expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << name;
}

struct KeysCase {
    const char* name;
    std::initializer_list<Key> held;
    Vector2 tilt;
};

// One over the square root of two, the share of each axis in a diagonal of length 1.
constexpr float DIAGONAL = 0.70710678f;

// Opposite keys cancel before the length is set to 1, so left, right and up together give a full
// (0, 1). Pressing up twice counts once: summed, (-1, 2) would lean to about (-0.45, 0.89) and not
// to the diagonal.
const KeysCase KEYS_CASES[] = {
    {"nothing held rests", {}, {0, 0}},
    {"up", {Key::Up}, {0, 1}},
    {"left", {Key::Left}, {-1, 0}},
    {"a diagonal is as long as a straight move", {Key::Down, Key::Right}, {DIAGONAL, -DIAGONAL}},
    {"opposite keys cancel", {Key::Left, Key::Right}, {0, 0}},
    {"a third key beside a cancelled pair", {Key::Left, Key::Right, Key::Up}, {0, 1}},
    {"an arrow and its letter are one direction", {Key::Up, Key::Up, Key::Left}, {-DIAGONAL, DIAGONAL}},
};

TEST(KeyboardStickTest, HeldKeysGiveATiltOfLengthOneOrNone) {
    for (const KeysCase& c : KEYS_CASES) {
        engine::KeyboardStick keys;
        for (Key key : c.held) {
            keys.Press(key);
        }
        ExpectNear(keys.Tilt(), c.tilt, c.name);
        // Differs from asking for a tilt: left and right together rest at (0, 0) but are still
        // held.
        EXPECT_EQ(keys.AnyHeld(), c.held.size() > 0) << c.name;
    }
}

TEST(KeyboardStickTest, ADirectionIsLetGoWhenAllItsKeysAre) {
    engine::KeyboardStick keys;
    // Two keys can stand for one direction, so presses are counted: the first release leaves one,
    // the second none.
    keys.Press(Key::Up);
    keys.Press(Key::Up);
    keys.Release(Key::Up);
    ExpectNear(keys.Tilt(), {0, 1}, "one of two up keys still held");
    keys.Release(Key::Up);
    // The count must stop at zero; at -1 the press below would only bring it back to rest.
    keys.Release(Key::Up);
    EXPECT_FALSE(keys.AnyHeld()) << "a release never seen pressed (focus came back) stays at rest";
    keys.Press(Key::Up);
    ExpectNear(keys.Tilt(), {0, 1}, "the stray release did not swallow the next press");
    keys.Press(Key::Right);
    keys.ReleaseAll();
    EXPECT_FALSE(keys.AnyHeld());
    ExpectNear(keys.Tilt(), {0, 0}, "all let go");
}

struct PadCase {
    const char* name;
    Vector2 axes;
    Vector2 tilt;
};

// With a dead zone of 0.2 the length l becomes (l - 0.2) / 0.8, so 0.6 gives 0.5. In the last row
// (0.36, 0.48) has length 0.6 and is scaled by 0.5 / 0.6 to (0.3, 0.4).
const PadCase PAD_CASES[] = {
    {"centred", {0, 0}, {0, 0}},
    {"a worn stick inside the dead zone rests", {0.15f, -0.1f}, {0, 0}},
    {"on the dead zone's rim still rests", {0.2f, 0}, {0, 0}},
    {"half way between the dead zone and the rim", {0, 0.6f}, {0, 0.5f}},
    {"the pad's rim", {-1, 0}, {-1, 0}},
    {"a square gate's corner is cut to length 1", {1, 1}, {DIAGONAL, DIAGONAL}},
    {"the direction is kept", {0.36f, 0.48f}, {0.36f * 0.5f / 0.6f, 0.48f * 0.5f / 0.6f}},
};

TEST(AnalogStickTest, TiltGrowsFromTheDeadZoneToTheRim) {
    engine::AnalogStick pad(0.2f);
    for (const PadCase& c : PAD_CASES) {
        ExpectNear(pad.Tilt(c.axes), c.tilt, c.name);
    }
}

TEST(AnalogStickTest, RawAxesAndOddDeadZones) {
    // The 16-bit range is lopsided, from -32768 to 32767, yet both ends must give exactly full
    // tilt.
    EXPECT_EQ(engine::AnalogStick::Axis(std::numeric_limits<std::int16_t>::max()), 1.0f);
    EXPECT_EQ(engine::AnalogStick::Axis(std::numeric_limits<std::int16_t>::min()), -1.0f);
    EXPECT_EQ(engine::AnalogStick::Axis(0), 0.0f);
    EXPECT_EQ(engine::AnalogStick(-1).DeadZone(), 0.0f);
    // A dead zone of 1 would leave no span up to the rim to scale over, so it is held below 1.
    engine::AnalogStick wide(3);
    EXPECT_LT(wide.DeadZone(), 1.0f);
    ExpectNear(wide.Tilt({0, -1}), {0, -1}, "a dead zone too wide still leaves the rim");
}

} // namespace
