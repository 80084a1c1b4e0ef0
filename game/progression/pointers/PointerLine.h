#pragma once

#include "engine/core/Math.h"

#include <vector>

// How the player steers while the ground arrow scrolls along a drawn path.
struct PointerSteering {
    bool active = false;
    engine::Vector3 position;
    // The unit steering direction and how far the stick is pushed.
    engine::Vector3 direction;
    float magnitude = 0;
    // Where the mover is heading.
    engine::Vector3 heading;
};

// The geometry of the ground arrow's line along a navigation path.
class PointerLine {
  public:
    // The scroll runs faster by this share of the steering while the player walks away from the
    // next corner, and slower by the other while walking towards it.
    static constexpr float AWAY_FACTOR = 1.25f;
    static constexpr float TOWARDS_FACTOR = -1.5f;

    // The corners without those that repeat the one before: a segment of length zero has no
    // direction to draw along.
    static std::vector<engine::Vector3> Distinct(const std::vector<engine::Vector3>& corners);
    static float Length(const std::vector<engine::Vector3>& corners);
    // The first `length` of the path: its first corner, the corners passed, and the point where
    // that length ends (two points at the start for a length of 0). A single corner is itself.
    static std::vector<engine::Vector3> Grown(const std::vector<engine::Vector3>& corners, float length);
    // The scroll time one frame of the fully drawn line adds.
    static float ScrollStep(float deltaTime, const std::vector<engine::Vector3>& corners,
                            const PointerSteering& steering);
};
