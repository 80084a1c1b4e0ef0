/*
 * Checks that Haptics records the pulses it is asked to play, passes them to a sink and drops the
 * oldest records beyond a limit.
 */
#include "engine/services/Haptics.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = engine::HapticPulse::Kind;

TEST(HapticsTest, RecordsEachKindWithItsValuesClampedAsADeviceWould) {
    TestEngine engine;
    engine::Haptics& haptics = engine->Module<engine::Haptics>();
    haptics.PlayEmphasis(0.5f, 0.25f);
    haptics.PlayConstant(1.5f, -0.5f, 0.3f);
    haptics.PlayConstant(0.2f, 0.4f, -1);
    haptics.PlayPreset(4);
    haptics.PlayPreset(-1);
    // Five calls leave four pulses, as the preset -1 is not recorded. The second call shows the
    // clamping: 1.5 becomes 1 and -0.5 becomes 0. A negative duration becomes 0, and -1 marks a
    // pulse without a preset.
    std::vector<engine::HapticPulse> expected = {
        {Kind::Emphasis, 0.5f, 0.25f, 0, -1},
        {Kind::Constant, 1, 0, 0.3f, -1},
        {Kind::Constant, 0.2f, 0.4f, 0, -1},
        {Kind::Preset, 0, 0, 0, 4},
    };
    EXPECT_EQ(std::vector(haptics.Pulses().begin(), haptics.Pulses().end()), expected);
    EXPECT_EQ(&engine->Module<engine::Haptics>(), &haptics);

    haptics.ClearPulses();
    EXPECT_TRUE(haptics.Pulses().empty());
}

TEST(HapticsTest, ASinkReceivesEveryPulseAndTheRecordKeepsOnlyTheLatest) {
    TestEngine engine;
    engine::Haptics& haptics = engine->Module<engine::Haptics>();
    std::vector<int> rumbled;
    haptics.SetSink([&](const engine::HapticPulse& pulse) { rumbled.push_back(pulse.preset); });
    // Ten more than the limit, so presets 0 to 9 fall out and 10 is the oldest left.
    int count = static_cast<int>(engine::Haptics::MAX_RECORDED) + 10;
    for (int preset = 0; preset < count; ++preset) {
        haptics.PlayPreset(preset);
    }
    EXPECT_EQ(static_cast<int>(rumbled.size()), count);
    ASSERT_EQ(haptics.Pulses().size(), engine::Haptics::MAX_RECORDED);
    EXPECT_EQ(haptics.Pulses().front().preset, 10);
    EXPECT_EQ(haptics.Pulses().back().preset, count - 1);
}

} // namespace
