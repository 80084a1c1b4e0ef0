#include "game/GameSceneChecks.h"

#include "engine/core/Engine.h"
#include "game/foundation/Animations/BoxAnimation.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/CarriedBox.h"

#include <memory>

void AddGameSceneRules(SceneCheck& check) {
    check.Add(std::make_unique<OrderRule<CarriedBox, BoxAnimation>>(
        [](const CarriedBox& box) { return std::vector<const BoxAnimation*>{box.GetBoxAnimation()}; },
        "the box opens in its enabled step, before its animation has had its creation step"));
    check.Add(
        std::make_unique<FieldRule<FollowCamera>>([](const FollowCamera& rig) { return rig.Validate(); }));
}

void InstallGameSceneCheck(engine::Engine& engine) {
    auto check = std::make_shared<SceneCheck>();
    AddGameSceneRules(*check);
    engine.AddSceneComposer([check, &engine](engine::Scene& scene) { check->Run(engine, scene); });
}
