/*
 * Handles the purchases for a building and its assistant, the hire itself and the camera shows
 * that follow. Awake loads both records, binds the panel buttons and brings back an assistant
 * hired earlier. A hire arrives either through Activate or through TryCreateAssistant, and both
 * end in CreateAssistant, which marks the building's record and saves it. Paid assistant upgrades
 * lead to TargetToDinamic, which relies on the show bracket of BaseUpgrader.
 */
#include "game/progression/upgrades/BaseWorkerUpgrader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/BigIdleInt.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/movement/Player.h"
#include "game/staff/BaseWorkerAI.h"

#include <utility>

void BaseWorkerUpgrader::Awake() {
    // Must come first: Init takes the saved levels under the building's key, and the check of
    // `_withAssistant` below reads that model.
    SetUpThings();
    BindButtons();
    BaseUpgrader::Awake();
    if (_buildingInfo.Model()._withAssistant) {
        CreateAssistant();
    }
}

void BaseWorkerUpgrader::SetUpThings() {
    // The thing to upgrade is set before Init in both pairs, so that it is there when the saved
    // levels are taken.
    _buildingInfo.UpgradableObject = BuildingThing();
    _buildingInfo.Init(BuildingKey());
    _helperWorkerInfo.UpgradableObject = _worker;
    _helperWorkerInfo.Init(AssistantKey());
}

void BaseWorkerUpgrader::BindButtons() {
    Bind(_buildingInfo.SpeedUpgradeInfo().GetUpgradePanel(), &BaseWorkerUpgrader::BuyBuildingSpeed);
    Bind(_buildingInfo.CapacityUpgradeInfo().GetUpgradePanel(), &BaseWorkerUpgrader::BuyBuildingCapacity);
    Bind(_helperWorkerInfo.SpeedUpgradeInfo().GetUpgradePanel(), &BaseWorkerUpgrader::UpgradeAssistantSpeed);
    Bind(_helperWorkerInfo.CapacityUpgradeInfo().GetUpgradePanel(),
         &BaseWorkerUpgrader::UpgradeAssistantCapacity);
}

void BaseWorkerUpgrader::OnTriggerEnter(engine::Collider& other) {
    if (Player* player = other.GetGameObject().GetComponent<Player>()) {
        _player = player;
    }
}

void BaseWorkerUpgrader::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject().GetComponent<Player>()) {
        // `_player` is kept on leaving, because purchases and shows still use it.
        Deactivate();
    }
}

bool BaseWorkerUpgrader::UpgradeBuildingSpeed() {
    return _buildingInfo.UpgradeSpeed(_player);
}

bool BaseWorkerUpgrader::UpgradeBuildingCapacity() {
    return _buildingInfo.UpgradeCapacity(_player);
}

void BaseWorkerUpgrader::UpgradeAssistantSpeed() {
    // The camera show runs only when the purchase reports success, so a refused click leaves the
    // player in control.
    if (_helperWorkerInfo.UpgradeSpeed(_player)) {
        TargetToDinamic(_worker->GetTransform());
    }
}

void BaseWorkerUpgrader::UpgradeAssistantCapacity() {
    if (_helperWorkerInfo.UpgradeCapacity(_player)) {
        TargetToDinamic(_worker->GetTransform());
    }
}

void BaseWorkerUpgrader::TryCreateAssistant() {
    if (!_worker || !_player || _buildingInfo.Model()._withAssistant) {
        return;
    }
    PlayerGatherer& wallet = _player->Gatherer();
    // The hire needs the full cost: with a cost of 100, a wallet of 99 gives -1 and is refused,
    // while 100 gives 0 and passes.
    if (static_cast<int>(wallet.Money() - BigIdleInt(CreateAssistantCost())) < 0) {
        return;
    }
    wallet.Pay(CreateAssistantCost());
    // Goes straight to CreateAssistant and not through Activate, so OnActivate and its
    // UpgradingEvent do not run on this path.
    CreateAssistant();
}

void BaseWorkerUpgrader::OnActivate() {
    // Raised before the assistant is brought, so handlers run while its object may still be
    // inactive and the hire not yet recorded.
    UpgradingEvent.Raise();
    CreateAssistant();
}

// Also runs at every Awake after the hire, so an override must bear being repeated; the record is
// then simply saved again.
void BaseWorkerUpgrader::CreateAssistant() {
    if (_worker) {
        _worker->GetGameObject().SetActive(true);
    }
    _helperWorkerInfo.ShowPlate();
    _buildingInfo.Model()._withAssistant = true;
    SaveBuildingRecord();
}

void BaseWorkerUpgrader::SaveBuildingRecord() {
    SaveSystem::Saver::SaveAsync(_buildingInfo.Model(), BuildingKey());
}

void BaseWorkerUpgrader::TargetTo(engine::Transform& upgradableObject, std::function<void()> onZoomedIn) {
    // Comes before the target is added, so EndShow is already listening when the flight finishes.
    BeginShow();
    _directCamera->AddTarget(&upgradableObject, true, std::move(onZoomedIn));
}

// Switches the follow camera on by itself, since BeginShow has turned it off; the player's
// steering stays off during the show.
void BaseWorkerUpgrader::Follow(engine::Transform* target, float speed) {
    _followCamera->SetEnabled(true);
    _followCamera->ChangeSpeed(speed);
    _followCamera->ChangeTarget(target);
}

// b + 2t + 5a in all: the wait before moving, the way to the assistant and back at the targeting
// speed, and the zoom in, the look and the zoom out around the particle.
void BaseWorkerUpgrader::TargetToDinamic(engine::Transform& upgradableObject) {
    BeginShow();
    engine::Transform* assistant = &upgradableObject;
    engine::Transform* home = &_player->GetTransform();
    // Measured once, at the start. The assistant may walk on, but the travel time `t` stays the
    // same for both ways.
    const float d = (home->Position() - assistant->Position()).Magnitude();
    AttachParticle(upgradableObject);
    engine::Camera& camera = *_directCamera->Camera();
    const float a = _directCamera->LookingDuration() * 0.5f;
    // For example, a distance of 12 at camera speed 3 gives 12 / (3 * 2) = 2 seconds each way.
    // With a looking duration of 2, `a` is 1, and with a wait of 0.5 the whole show takes 0.5 + 4
    // + 5 = 9.5 seconds.
    const float t = d / (_directCamera->Speed() * TARGETING_SPEED);
    // The steps run one after another, and the callbacks keep plain pointers to the assistant and
    // the player, so both must outlive the sequence.
    engine::Sequence& show = GetEngine().Tweens().CreateSequence(GetGameObject());
    show.AppendInterval(_directCamera->BeforeMovingDuration());
    show.AppendCallback([this, assistant] { Follow(assistant, TARGETING_SPEED); });
    show.AppendInterval(t);
    show.AppendCallback([this] { _directCamera->InvokeAchieveEvent(); });
    show.Append(camera.DOFieldOfView(_directCamera->FinishTargetFOV(), a));
    show.AppendCallback([this, assistant] {
        _followCamera->SetEnabled(true);
        _followCamera->ChangeTarget(assistant);
    });
    show.AppendInterval(a);
    show.AppendCallback([this] { PlayParticle(); });
    show.AppendInterval(a);
    show.Append(camera.DOFieldOfView(_directCamera->StartTargetFOV(), a));
    show.AppendInterval(a);
    show.AppendCallback([this, home] { Follow(home, TARGETING_SPEED); });
    show.AppendInterval(t);
    show.AppendCallback([this, home] {
        // The standing speed is restored before the movement is finished; otherwise the follow
        // camera would keep the targeting speed after the show.
        Follow(home, _standingSpeed);
        _directCamera->FinishCameraMovement();
    });
}
