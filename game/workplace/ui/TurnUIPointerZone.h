#pragma once

#include "game/goods/zones/BaseActivationZone.h"

class Player;

namespace engine {
class GameObject;
}

namespace Tessary::UI {

class UIPointer;

// Where the screen pointer would cover something the player needs to see: while the player stands
// inside, the pointer's canvas is hidden; leaving shows it again, with or without a target.
class TurnUIPointerZone : public BaseActivationZone {
  public:
    void Constructor(UIPointer& pointer);

    engine::GameObject* PointerCanvas() const { return _pointerCanvas; }
    Player* GetPlayer() const { return _player; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void EnterZone() override;
    void LeaveZone() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseActivationZone>();
        t.Inject(&TurnUIPointerZone::Constructor);
    }

  private:
    void ShowCanvas(bool shown) const;

    engine::GameObject* _pointerCanvas = nullptr;
    Player* _player = nullptr;
};

} // namespace Tessary::UI
