#include "app/desktop/FilledSpan.h"

#include <gtest/gtest.h>

namespace {

struct SpanCase {
    float barWidth;
    float fill;
    FilledSpan expected;
};

// Image fills and slider values are drawn from the bar's left edge, whatever the bar's width.
TEST(FilledSpanTest, StartsAtTheLeftEdgeOfTheBar) {
    const SpanCase cases[] = {
        {2, 1, {0, 2}},
        {2, 0, {-1, 0}},
        {2, 0.5f, {-0.5f, 1}},
        {0.4f, 0.25f, {-0.15f, 0.1f}},
    };
    for (const SpanCase& c : cases) {
        FilledSpan span = FilledSpan::FromLeft(c.barWidth, c.fill);
        EXPECT_FLOAT_EQ(span.shift, c.expected.shift) << c.barWidth << " at " << c.fill;
        EXPECT_FLOAT_EQ(span.width, c.expected.width) << c.barWidth << " at " << c.fill;
        EXPECT_FLOAT_EQ(span.shift - span.width / 2, -c.barWidth / 2) << "left edges apart";
    }
}

} // namespace
