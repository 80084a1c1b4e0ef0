#include "app/headless/CoffeeRuns.h"

#include "engine/core/Scene.h"
#include "game/workplace/bonus/CoffeeBonus.h"

CoffeeRuns::CoffeeRuns(engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        for (auto* bonus : object->GetComponents<Tessary::Bonus::CoffeeBonus>()) {
            _requests.push_back({bonus, false});
        }
    }
}

// An offer waits while the bonus is in progress with no effect running; it ends served when the
// effect starts, withdrawn when the bonus stops without one.
void CoffeeRuns::Update() {
    for (Watched& request : _requests) {
        const bool running = request.bonus->EffectRuns();
        const bool offered = request.bonus->InProgress() && !running;
        if (request.offered && !offered) {
            ++(running ? _served : _withdrawn);
        }
        request.offered = offered;
    }
}

std::string CoffeeRuns::Line() const {
    if (_requests.empty()) {
        return "";
    }
    return "coffee served: " + std::to_string(_served) + ", withdrawn: " + std::to_string(_withdrawn) + "\n";
}
