#pragma once

#include "game/progression/bonus/BonusChoiser.h"

// A chooser that offers only while no bonus at all is on offer, among the bonuses whose objects
// are active.
class SingleBonusChoiser : public BonusChoiser {
  public:
    void Choise() override;

    static void Describe(engine::TypeBuilder<SingleBonusChoiser>& t) { t.Base<BonusChoiser>(); }
};
