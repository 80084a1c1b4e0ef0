/*
 * Turns path corners into the points of a partly or fully drawn line and works out how fast its
 * scroll advances. The functions keep no state: the caller passes in the corners and adds the
 * returned step to its own time.
 */
#include "game/progression/pointers/PointerLine.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

std::vector<Vector3> PointerLine::Distinct(const std::vector<Vector3>& corners) {
    std::vector<Vector3> distinct;
    for (Vector3 corner : corners) {
        if (distinct.empty() || Vector3::Distance(distinct.back(), corner) > 0) {
            distinct.push_back(corner);
        }
    }
    return distinct;
}

float PointerLine::Length(const std::vector<Vector3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

std::vector<Vector3> PointerLine::Grown(const std::vector<Vector3>& corners, float length) {
    std::vector<Vector3> points;
    if (corners.empty()) {
        return points;
    }
    points.push_back(corners.front());
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        float segment = Vector3::Distance(corners[k], corners[k + 1]);
        if (segment <= 0) {
            continue;
        }
        // With corners at 0, 3 and 7 on a line and a length of 5, the first segment uses up 3, and
        // the remaining 2 of 4 end halfway, at 5.
        if (length <= segment) {
            points.push_back(
                Vector3::Lerp(corners[k], corners[k + 1], std::clamp(length / segment, 0.0f, 1.0f)));
            return points;
        }
        length -= segment;
        points.push_back(corners[k + 1]);
    }
    return points;
}

float PointerLine::ScrollStep(float deltaTime, const std::vector<Vector3>& corners,
                              const PointerSteering& steering) {
    if (!steering.active || corners.size() < 2) {
        return deltaTime;
    }
    Vector3 toCorner = corners[1] - steering.position;
    // Only the alignment counts here; the sign of `ahead` picks the direction.
    float along = std::fabs(Vector3::Dot(steering.direction.Normalized(), toCorner.Normalized()));
    float ahead = Vector3::Dot(steering.heading - steering.position, toCorner);
    // For a frame of 0.02, full alignment and magnitude 1, walking away gives 0.036 and walking
    // towards about 0.0067.
    float push = along * deltaTime * steering.magnitude;
    if (ahead < 0) {
        return deltaTime + push / AWAY_FACTOR;
    }
    if (ahead > 0) {
        return deltaTime + push / TOWARDS_FACTOR;
    }
    return deltaTime;
}
