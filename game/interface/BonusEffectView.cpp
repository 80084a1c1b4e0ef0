#include "game/interface/BonusEffectView.h"

#include "game/progression/bonus/BaseBonusWithTimer.h"

void BonusEffectView::Awake() {
    _bonus = GetGameObject().GetComponent<BaseBonus>();
    SetShown(false);
    if (!_bonus) {
        return;
    }
    _bonus->ActivateEvent.Subscribe(this, &BonusEffectView::Show);
    _bonus->DeactivateEvent.Subscribe(this, &BonusEffectView::Refresh);
    _bonus->FinishEvent.Subscribe(this, &BonusEffectView::Hide);
}

// A withdrawn re-offer leaves an effect granted earlier running, and its countdown with it. (At the
// effect's end its timer still counts as running, so the end hides the countdown by itself.)
void BonusEffectView::Refresh(BaseBonus& bonus) {
    const auto* timed = dynamic_cast<BaseBonusWithTimer*>(&bonus);
    SetShown(timed && timed->EffectRuns());
}

void BonusEffectView::SetShown(bool shown) const {
    if (_view) {
        _view->SetActive(shown);
    }
}
