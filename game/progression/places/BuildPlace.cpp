/*
 * Turns a finished payment into a building that grows by animation, or shows it ready-made when
 * the saved price is already paid. `Buy` reaches `AnimateBuild` directly or through
 * `PreparePlayer`; that prepares the parts and plays the animation, whose end switches the
 * colliders on and raises the purchase event. Everything after the growth hangs on
 * `FinishAnimEvent`, so `_anim` is required. `_invoked` keeps a repeated `Buy` from building
 * again.
 */
#include "game/progression/places/BuildPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/movement/Player.h"

#include <stdexcept>
#include <string>

namespace {

void ShowAtZeroScale(engine::Transform& part) {
    part.GetGameObject().SetActive(true);
    part.SetLocalScale(engine::Vector3::Zero());
}

} // namespace

void BuildPlace::Awake() {
    if (!Anim()) {
        throw std::runtime_error("field '_anim' of the build place on '" + GetGameObject().Name() +
                                 "' is empty: nothing would grow the building");
    }
    BaseSetUp();
    FullBuyedEvent.Subscribe(this, &BuildPlace::RaiseBuildEvent);
    Anim()->FinishAnimEvent.Subscribe(this, &BuildPlace::TurnOnColliders);
    if (_collidersObject) {
        _collidersObject->SetActive(false);
    }
    BuyPlaceModel saved;
    if (SaveSystem::Saver::Load(SavePath(), saved)) {
        UseLoadedModel(saved);
        OnSuccessLoad();
    }
    // Brings the label and the fill in line with the scene's or the loaded price, and saves it.
    SetCost(Cost());
}

// Shows the end state without playing the animation or raising `FullBuyedEvent`.
void BuildPlace::OnSuccessLoad() {
    if (static_cast<int>(Cost()) > 0) {
        return;
    }
    if (_building) {
        _building->GetGameObject().SetActive(true);
        if (_plugObject) {
            _plugObject->SetActive(false);
        }
    }
    if (_collidersObject) {
        _collidersObject->SetActive(true);
    }
    if (_orig) {
        _orig->GetGameObject().SetActive(true);
    }
    CompleteExit();
}

void BuildPlace::SetCost(const BigIdleInt& value) {
    // The base writes the label with a sprite tag, so the plain number has to be written after it.
    BaseBuyPlace::SetCost(value);
    ShowCostNumber();
}

// Coins still in flight land after the player has gone.
void BuildPlace::OnTriggerExit(engine::Collider& other) {
    auto* player = other.GetComponent<Player>();
    if (!player) {
        return;
    }
    LeavePlace(*player);
    if (static_cast<int>(Cost()) <= 0) {
        CompleteExit();
        // The object stays active until the animation next finishes, so leaving does not cut off a
        // building that is still growing.
        Anim()->FinishAnimEvent.Subscribe(this, &BuildPlace::SwitchOff);
    } else {
        SaveModel();
    }
}

void BuildPlace::Buy() {
    if (_invoked) {
        return;
    }
    _invoked = true;
    // Only one path starts the animation: this one without a camera show, `PreparePlayer` with it.
    if (!_withPlayerStop) {
        AnimateBuild();
    }
    PreparePlayer();
    SaveModel();
    SetEnabled(false);
    if (_experience) {
        _experience->ChangeOnValue(_expOnBuild);
        _experience->ChangeVisualOnValue(_expOnBuild);
    }
}

// With a camera show, the build starts once the camera has zoomed in at the building, whenever
// that is: at once when the camera is idle, after the shows queued before it otherwise.
void BuildPlace::PreparePlayer() {
    Player* player = GetPlayer();
    if (_spawnPlace && player && player->Mover().Agent()) {
        player->Mover().Agent()->Warp(_spawnPlace->Position());
    }
    if (!_withPlayerStop) {
        return;
    }
    auto build = [this] { AnimateBuild(); };
    if (player) {
        player->WatchAnimation(_orig, build);
    } else if (_directCamera) {
        _directCamera->AddTarget(_orig, true, build);
    } else {
        build();
    }
}

void BuildPlace::AnimateBuild() {
    // Subscribed before `FinishBuild` plays the animation, so its end cannot be missed.
    Anim()->FinishAnimEvent.Subscribe(this, &BuildPlace::InvokeBuyEvent);
    PrepareBuilding();
    FinishBuild();
}

// Everything the animation grows starts from nothing; the floor sign and the place's own parts go.
void BuildPlace::PrepareBuilding() {
    if (_renderer) {
        _renderer->SetEnabled(false);
    }
    if (_building) {
        ShowAtZeroScale(*_building);
        if (_plugObject) {
            _plugObject->SetActive(false);
        }
    }
    if (_orig) {
        ShowAtZeroScale(*_orig);
        for (engine::Transform* child : _orig->Children()) {
            ShowAtZeroScale(*child);
        }
    }
    for (engine::Transform* child : GetTransform().Children()) {
        child->GetGameObject().SetActive(false);
    }
    CompleteExit();
}

void BuildPlace::TurnOnColliders() {
    if (_collidersObject) {
        _collidersObject->SetActive(true);
        // `PrepareBuilding` sets the children of `_orig` to zero scale, which would leave the
        // colliders without size if this object is one of them.
        _collidersObject->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

void BuildPlace::InvokeBuyEvent() {
    // Dropped after one run, so a later play of the animation does not report the purchase again.
    Anim()->FinishAnimEvent.Unsubscribe(this, &BuildPlace::InvokeBuyEvent);
    BaseBuyPlace::InvokeBuyEvent();
}

void BuildPlace::OnDestroy() {
    BaseBuyPlace::OnDestroy();
    // The refund in the base call changes `_bufferCost`, not the price, so this still tells a
    // bought place from an open one.
    if (static_cast<int>(Cost()) <= 0) {
        DestroingEvent.Raise();
    }
}
