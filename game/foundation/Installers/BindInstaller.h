#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/inject/Installer.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/goods/movement/Player.h"
#include "game/interface/UIMenu.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"
#include "game/progression/quests/Quest.h"

// The scene's single objects and its registries. In this order: the instances `_player` (Player),
// `_rewardSpawner` (RewardSpawner), `_directCamera` (DirectCamera), `_followCamera` (FollowCamera),
// `_arrow` (GroundArrowTutorPointer), `_menu` (UIMenu), `_quest` (Quest) and `_camera` (the scene
// camera); then type bindings, each to itself, of AvailableStorages<Storage>,
// AvailableStorages<ResourceLoader>, AvailableConsumables, AvailableShelfs and
// AvailableOrderLoaders. Each field and its binding is added here, in that order, with its class.
class BindInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<BindInstaller>& t) {
        t.Field("_player", &BindInstaller::_player)
            .Field("_rewardSpawner", &BindInstaller::_rewardSpawner)
            .Field("_directCamera", &BindInstaller::_directCamera)
            .Field("_followCamera", &BindInstaller::_followCamera)
            .Field("_arrow", &BindInstaller::_arrow)
            .Field("_menu", &BindInstaller::_menu)
            .Field("_quest", &BindInstaller::_quest)
            .Field("_camera", &BindInstaller::_camera);
    }

  private:
    Player* _player = nullptr;
    RewardSpawner* _rewardSpawner = nullptr;
    DirectCamera* _directCamera = nullptr;
    FollowCamera* _followCamera = nullptr;
    GroundArrowTutorPointer* _arrow = nullptr;
    UIMenu* _menu = nullptr;
    Quest* _quest = nullptr;
    engine::Camera* _camera = nullptr;
};
