#include "engine/core/Random.h"

namespace engine {

float Random::Value() {
    constexpr double MAX = static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(_generator()) / MAX);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint32_t> dist(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + dist(_generator));
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2 * PI);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

} // namespace engine
