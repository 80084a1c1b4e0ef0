#pragma once

#include "game/goods/objects/CarriedObjectsStack.h"

// The pile in a person's hands: objects pile up along the local up axis by the heights of those
// below, each tilted by its `RotationInStack` with a sign that alternates from slot to slot.
class GathererObjectsStack : public CarriedObjectsStack {
  protected:
    void PlaceOnThePosition(BaseCarriedObject& carried, int index) override;
    void PlaceOnThePosition(BaseCarriedObject& carried, float jumpPower, float time) override;

  private:
    float HeightBelow(int index) const;
};
