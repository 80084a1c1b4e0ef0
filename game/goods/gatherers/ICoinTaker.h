#pragma once

class BaseCarriedObject;

// The avatar as a coin lying on the floor sees it: touching it hands the coin to its carrier.
class ICoinTaker {
  public:
    virtual void GatherCoin(BaseCarriedObject& coin) = 0;

  protected:
    ~ICoinTaker() = default;
};
