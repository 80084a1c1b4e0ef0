#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/ParticleSystem.h"
#include "game/interface/upgrades/UpgradePanel.h"

class DirectCamera;
class FollowCamera;
class HiringWorkerPlace;
class Player;
class UIMenu;

namespace engine {
class Transform;
}

// The owner of the upgrade lines of one thing: it wires the plate's buy buttons to the purchases and
// shows the upgraded thing with the cameras afterwards. During a show the HUD menu, the follow camera
// and the player's steering are off; they come back when the fly-over camera finishes.
class BaseUpgrader : public engine::Component {
  public:
    engine::Event<> UpgradingEvent;

    ::HiringWorkerPlace* HiringPlace() const { return _hiringPlace; }
    int CreateAssistantCost() const { return _createAssistantCost; }
    float StandingSpeed() const { return _standingSpeed; }
    // An activation that arrives while one runs is ignored, so a handler of `UpgradingEvent` that
    // activates again cannot loop.
    void Activate();
    virtual void Deactivate() {}
    // Activates while the player stands still.
    void CheckPlayerActivity();
    // A bought hiring place activates the upgrader.
    void Awake() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_hiringPlace", &BaseUpgrader::_hiringPlace)
            .Field("_createAssistantCost", &BaseUpgrader::_createAssistantCost)
            .Field("_characterUpgraderParticle", &BaseUpgrader::_characterUpgraderParticle)
            .Method("CheckPlayerActivity", &BaseUpgrader::CheckPlayerActivity);
    }

  protected:
    void Compose(Player& player, DirectCamera& dCamera, FollowCamera& fCamera, UIMenu& menu);
    virtual void OnActivate() { UpgradingEvent.Raise(); }
    // Menu closed and hidden, follow camera and steering off until the fly-over camera finishes.
    void BeginShow();
    // The particle goes with `target`, at its origin.
    void AttachParticle(engine::Transform& target);
    void PlayParticle() const;
    // A click of the panel's buy button calls `buy`.
    template <class U> void Bind(const UpgradePanel* panel, void (U::*buy)()) {
        if (panel && panel->ButtonMoney()) {
            panel->ButtonMoney()->ClickedEvent.Subscribe(static_cast<U*>(this), buy);
        }
    }

    Player* _player = nullptr;
    DirectCamera* _directCamera = nullptr;
    FollowCamera* _followCamera = nullptr;
    UIMenu* _menu = nullptr;
    engine::ParticleSystem* _characterUpgraderParticle = nullptr;
    float _standingSpeed = 0;

  private:
    void EndShow();

    ::HiringWorkerPlace* _hiringPlace = nullptr;
    int _createAssistantCost = 0;
    bool _activating = false;
    bool _showing = false;
};
