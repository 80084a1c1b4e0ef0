/*
 * Hands out spawn points in three ways: the first, a random one or the one closest to the player.
 * Each way only picks an index, and Take removes that point from the shared list.
 */
#include "game/progression/bonus/AvailablePositions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/goods/movement/Player.h"

engine::Transform* AvailablePositions::GetPosition() {
    return Take(0);
}

engine::Transform* AvailablePositions::Take(std::size_t index) {
    // Also covers an empty list, so callers needn't check for one: whatever index they pass gives
    // null.
    if (index >= _positions.size()) {
        return nullptr;
    }
    engine::Transform* position = _positions[index];
    _positions.erase(_positions.begin() + static_cast<std::ptrdiff_t>(index));
    return position;
}

engine::Transform* RandomAvailablePositions::GetPosition() {
    return Take(
        static_cast<std::size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(_positions.size()))));
}

engine::Transform* ClosestAvailablePositions::GetPosition() {
    if (_positions.empty() || !_player) {
        return Take(0);
    }
    const engine::Vector3 player = _player->GetTransform().Position();
    std::size_t best = 0;
    for (std::size_t i = 1; i < _positions.size(); ++i) {
        engine::Transform* point = _positions[i];
        // The strict comparison keeps the earlier point on a tie: active points at distances 5, 3
        // and 3 give index 1.
        if (point && _positions[best] && point->GetGameObject().ActiveInHierarchy() &&
            engine::Vector3::Distance(point->Position(), player) <
                engine::Vector3::Distance(_positions[best]->Position(), player)) {
            best = i;
        }
    }
    return Take(best);
}
