/*
 * Checks the haptic service from its settings to the pulses it plays. Settings are read from JSON
 * through the same field reader that scene loading uses, then given to a Vibration on a recorder
 * object, and the outcome is read from the engine's haptics module. The tests cover which pulse
 * belongs to which type, the cool-down between pulses, the stored on/off switch, and the rejection
 * of values that are out of range or misspelt.
 */
#include "game/foundation/Settings/Vibration.h"
#include "engine/assets/LoadContext.h"
#include "engine/services/Haptics.h"
#include "game/foundation/Settings/SettingValue.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using Kind = engine::HapticPulse::Kind;
using Settings::Vibration::Vibration;

// The context's file name is expected again in the error texts. A bad value leaves here as a
// SceneFileError, which the caller has to catch.
Settings::VibrationValue ReadValue(const nlohmann::json& j) {
    Settings::VibrationValue value;
    engine::LoadContext ctx("Level.json");
    Settings::ReadField(j, value, ctx);
    return value;
}

// Both numbers are exact in binary, so the pulses can be compared for equality.
const nlohmann::json EMPHASIS = {{"type", 2}, {"_amplitude", 0.5}, {"_frequence", 0.25}};

// The haptic service on a player object, its pulses read from the engine's haptics.
class VibrationTest : public ::testing::Test {
  protected:
    // Builds the service late, so a test can set preferences first. A second call replaces the
    // service and ends the life of the reference returned before.
    Vibration& Make(const nlohmann::json& value = EMPHASIS) {
        _vibration.emplace(ReadValue(value), _engine.AddRecorder("Player"));
        return *_vibration;
    }
    const std::deque<engine::HapticPulse>& Pulses() { return _engine->Module<engine::Haptics>().Pulses(); }

    TestEngine _engine;
    // Declared after the engine and therefore destroyed before it.
    std::optional<Vibration> _vibration;
};

TEST(VibrationKindTest, PlaysThePulseOfItsType) {
    struct Case {
        nlohmann::json value;
        std::vector<engine::HapticPulse> pulses;
    };
    // A pulse lists kind, amplitude, frequency, duration and pattern. Type 1 keeps the duration,
    // type 2 drops it to 0, and type 3 keeps only the pattern. Pattern -1 and type 0 play nothing,
    // even when other fields are filled in.
    const Case cases[] = {
        {EMPHASIS, {{Kind::Emphasis, 0.5f, 0.25f, 0, -1}}},
        {{{"type", 1}, {"_amplitude", 1}, {"_frequence", 0.5}, {"_duration", 0.3}},
         {{Kind::Constant, 1, 0.5f, 0.3f, -1}}},
        {{{"type", 3}, {"_pattern", 2}}, {{Kind::Preset, 0, 0, 0, 2}}},
        {{{"type", 3}, {"_pattern", -1}}, {}},
        {{{"type", 0}, {"_amplitude", 1}, {"_pattern", 2}}, {}},
    };
    for (const Case& c : cases) {
        // A service and engine per case, since the cool-down of one case would swallow the pulse
        // of the next.
        TestEngine engine;
        Vibration vibration(ReadValue(c.value), engine.AddRecorder("Player"));
        vibration.Vibrate();
        const auto& pulses = engine->Module<engine::Haptics>().Pulses();
        EXPECT_EQ(std::vector(pulses.begin(), pulses.end()), c.pulses) << c.value.dump();
    }
}

TEST_F(VibrationTest, PulsesWithinTheCoolDownAreDroppedAndTheNextOneAfterItPlays) {
    Vibration& vibration = Make();
    // The tenth call comes 9 frames, 0.15 s, after the first and so still falls within the 0.2 s.
    for (int push = 0; push < 10; ++push) {
        vibration.Vibrate();
        _engine.Step();
    }
    EXPECT_EQ(Pulses().size(), 1u);
    EXPECT_FALSE(vibration.TimerAvailable());
    // 0.2 s after the first pulse: 12 frames of 1/60 s, and one more for the sum's rounding.
    _engine.Step(3);
    EXPECT_TRUE(vibration.TimerAvailable());
    vibration.Vibrate();
    EXPECT_EQ(Pulses().size(), 2u);
}

TEST_F(VibrationTest, SwitchedOffHapticsNeverPulse) {
    _engine->Prefs().SetInt(Vibration::ACTIVE_KEY, 0);
    Vibration& vibration = Make();
    // Thirty frames are 0.5 s, more than two cool-downs, so the silence cannot be put down to the
    // cool-down.
    for (int push = 0; push < 30; ++push) {
        vibration.Vibrate();
        _engine.Step();
    }
    EXPECT_TRUE(Pulses().empty());
    EXPECT_FALSE(vibration.IsActive());

    vibration.SetIsActive(true);
    EXPECT_EQ(_engine->Prefs().GetInt(Vibration::ACTIVE_KEY), 1);
    // Plays at once, only a frame after the last refused call: calls made while switched off must
    // not start a cool-down.
    vibration.Vibrate();
    EXPECT_EQ(Pulses().size(), 1u);
}

TEST(VibrationValueTest, ValuesNoPulseOrCoolDownCouldUseFailNamingTheField) {
    struct Case {
        nlohmann::json value;
        const char* message;
    };
    // The bounds sit next to accepted values: pattern -1 is allowed and means no preset, while -2
    // fails. An unknown key fails too, so a misspelt field cannot silently fall back to its
    // default.
    const Case cases[] = {
        {{{"type", 7}}, "type is 7"},
        {{{"type", 2}, {"_amplitude", 1.5}}, "_amplitude is 1.5"},
        {{{"type", 2}, {"_frequence", -0.1}}, "_frequence is -0.1"},
        {{{"type", 1}, {"_duration", -1}}, "_duration is -1"},
        {{{"type", 3}, {"_pattern", -2}}, "_pattern is -2"},
        {{{"_timeBetweenVibrations", 0}}, "_timeBetweenVibrations is 0"},
        {{{"_amplitud", 1}}, "no field '_amplitud'"},
        {"strong", "expected a vibration value object"},
    };
    for (const Case& c : cases) {
        try {
            ReadValue(c.value);
            // Reached only when the value was accepted, which is the failure being looked for.
            ADD_FAILURE() << c.value.dump();
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.value.dump();
            EXPECT_THAT(e.what(), HasSubstr("Level.json")) << c.value.dump();
        }
    }
}

// `_timeBetweenVibrations` is the one field left out here, and it must come back as 0.2 s.
TEST(VibrationValueTest, ReadsEveryFieldAndGivesTheCoolDownItsDefault) {
    Settings::VibrationValue value = ReadValue({{"_active", true},
                                                {"type", 1},
                                                {"_duration", 0.4},
                                                {"_frequence", 0.3},
                                                {"_amplitude", 0.6},
                                                {"_pattern", 5}});
    EXPECT_TRUE(value.Active());
    EXPECT_EQ(value.VibrationType(), Settings::Vibration::VibrationType::Constant);
    EXPECT_FLOAT_EQ(value.Duration(), 0.4f);
    EXPECT_FLOAT_EQ(value.Frequence(), 0.3f);
    EXPECT_FLOAT_EQ(value.Amplitude(), 0.6f);
    EXPECT_EQ(value.Pattern(), 5);
    EXPECT_FLOAT_EQ(value.TimeBetweenVibrations(), 0.2f);
}

} // namespace
