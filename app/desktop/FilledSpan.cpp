/*
 * Computes a partly filled bar's width and centre while its left edge stays put.
 */
#include "app/desktop/FilledSpan.h"

// A bar 100 wide at 0.25 gives width 25 and shift -37.5, so its left edge stays at -50.
FilledSpan FilledSpan::FromLeft(float barWidth, float fill) {
    return {barWidth * (fill - 1) / 2, barWidth * fill};
}
