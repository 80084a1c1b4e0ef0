#pragma once

#include "game/interface/AdsGetButton.h"
#include "game/progression/bonus/BaseBonusWithTimer.h"

// A bonus offered through an ad button on the HUD: pressing it shows the rewarded ad. A press
// while no ad is ready keeps the offer up.
class BaseBonusWithButtonActivator : public BaseBonusWithTimer {
  public:
    AdsGetButton* AdsActivator() const { return _adsActivator; }
    engine::Button* Activator() const { return _adsActivator ? _adsActivator->Button() : nullptr; }

    bool Prepare() override;
    void Activate() override;
    void Deactivate() override;
    void Finish() override;
    void OnDisable() override { Deactivate(); }
    void InvokeReward();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithTimer>();
        t.Field("_adsActivator", &BaseBonusWithButtonActivator::_adsActivator);
    }

  protected:
    BaseBonusWithButtonActivator() = default;

    AdsGetButton* _adsActivator = nullptr;

  private:
    void StopListening();
};
