#pragma once

// The part of a bar that is filled from its left edge: image fills and slider values.
struct FilledSpan {
    // From the bar's centre to the filled part's, along the bar.
    float shift = 0;
    float width = 0;

    // `fill` is the filled fraction, from 0 to 1.
    static FilledSpan FromLeft(float barWidth, float fill);
};
