#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/interface/ads/AdsPlacement.h"

#include <string>

// A timed advantage the game offers now and then, mostly paid for with a rewarded ad: it is
// offered (Prepare), granted (Activate), withdrawn (Deactivate) and ends (Finish).
class BaseBonus : public engine::Component {
  public:
    engine::Event<BaseBonus&> PrepareEvent;
    engine::Event<BaseBonus&> ActivateEvent;
    engine::Event<BaseBonus&> DeactivateEvent;
    engine::Event<BaseBonus&> FinishEvent;

    AdsPlacement GetAdsPlacement() const { return _adsPlacement; }
    const std::string& BonusName() const { return _bonusName; }
    bool InProgress() const { return _inProgress; }

    virtual bool Prepare();
    virtual void Activate() { ActivateEvent.Raise(*this); }
    virtual void Deactivate() { DeactivateEvent.Raise(*this); }
    virtual void Finish();

    template <class B> static void Describe(B& t) {
        t.Field("_adsPlacement", &BaseBonus::_adsPlacement).Field("_bonusName", &BaseBonus::_bonusName);
    }

  protected:
    BaseBonus() = default;

    AdsPlacement _adsPlacement = AdsPlacement::none;
    std::string _bonusName;
    bool _inProgress = false;
};
