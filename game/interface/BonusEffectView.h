#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BaseBonus;

// Shows `_view` (the HUD countdown of a bonus's effect) only while the effect of the bonus on its own
// object runs: the countdown's labels keep their last text once the effect is over, and an offer
// writes the full length into them before anything was granted.
class BonusEffectView : public engine::Component {
  public:
    void Awake() override;

    static void Describe(engine::TypeBuilder<BonusEffectView>& t) {
        t.Field("_view", &BonusEffectView::_view);
    }

  private:
    void Show(BaseBonus&) { SetShown(true); }
    void Hide(BaseBonus&) { SetShown(false); }
    void Refresh(BaseBonus& bonus);
    void SetShown(bool shown) const;

    engine::GameObject* _view = nullptr;
    BaseBonus* _bonus = nullptr;
};
