#include "engine/core/UtcTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UtcTimeTest, AStoredTimeReadsBackToTheSecond) {
    const auto at = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + std::chrono::hours{23} +
                    std::chrono::minutes{59} + std::chrono::seconds{58} + std::chrono::milliseconds{700};
    const std::string text = engine::FormatUtc(at);
    EXPECT_EQ(text, "2024-02-29T23:59:58Z");
    EXPECT_EQ(engine::ParseUtc(text), std::chrono::floor<std::chrono::seconds>(at));
}

// What another region's format, a cut or a date that does not exist leaves: nothing to read.
TEST(UtcTimeTest, AnythingButTheStoredFormIsRefused) {
    for (const char* text :
         {"", "27/12/2026 17:30:00", "2026-12-27 17:30:00", "2026-12-27T17:30:00", "2026-12-27T17:30:00Z ",
          "2026-02-29T12:00:00Z", "2026-12-27T24:00:00Z", "2026-13-01T00:00:00Z", "2026-12-27T17:60:00Z"}) {
        EXPECT_FALSE(engine::ParseUtc(text)) << text;
    }
}

} // namespace
