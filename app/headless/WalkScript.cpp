/*
 * Replays a fixed list of timed stick tilts on the scene's joystick. `Drive` works out the current
 * move from the game time alone, so it keeps no progress between calls and copes with uneven time
 * steps.
 */
#include "app/headless/WalkScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenJoystick.h"
#include "game/goods/movement/PlayerMover.h"

#include <cmath>
#include <span>
#include <stdexcept>

namespace {

struct Move {
    float seconds;
    engine::Vector2 tilt;
};

// The moves add up to 5 seconds, after which the pattern repeats; the zero tilt at the end is the
// rest.
constexpr Move PILLAR[] = {
    {1.5f, {0, 1}}, {0.8f, {1, 0}}, {1.2f, {0, 1}}, {0.8f, {-1, 0.2f}}, {0.7f, {0, 0}},
};

// Where the finger touches down on a 1280 x 720 screen: the lower left, where the thumb rests.
constexpr engine::Vector2 REST{240, 200};

template <class T> T& First(engine::Scene& scene, const char* what) {
    for (const auto& object : scene.Objects()) {
        if (T* found = object->GetComponent<T>()) {
            return *found;
        }
    }
    throw std::runtime_error("scene '" + scene.Name() + "' has no " + what + " to walk with");
}

} // namespace

WalkScript::WalkScript(engine::Scene& scene)
    : _driver(First<engine::ScreenJoystick>(scene, "on-screen joystick")),
      _player(First<PlayerMover>(scene, "player steering")) {
    _driver.SetRest(REST);
}

void WalkScript::Drive(float gameTime) {
    std::span<const Move> moves(PILLAR);
    float total = 0;
    for (const Move& m : moves) {
        total += m.seconds;
    }
    // At game time 6.8 this leaves 1.8; taking off the first move's 1.5 leaves 0.3, which falls in
    // the second move.
    float t = std::fmod(gameTime, total);
    for (const Move& m : moves) {
        if (t < m.seconds) {
            if (m.tilt == engine::Vector2{}) {
                _driver.Release();
            } else {
                _driver.Tilt(m.tilt);
            }
            return;
        }
        t -= m.seconds;
    }
}

engine::Vector3 WalkScript::PlayerPosition() const {
    return _player.GetTransform().Position();
}
