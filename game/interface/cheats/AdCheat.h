#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

// Shows an advert from the cheat panel through the kept ad manager: a rewarded one that pays no
// bonus, or an interstitial (on its cool-down). With no advert ready it says so in the log.
class AdCheat : public engine::Component {
  public:
    void ShowRewarded();
    void ShowInterstitial();

    static void Describe(engine::TypeBuilder<AdCheat>& t) {
        t.Method("ShowRewarded", &AdCheat::ShowRewarded)
            .Method("ShowInterstitial", &AdCheat::ShowInterstitial);
    }
};
