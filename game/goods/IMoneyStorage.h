#pragma once

class BaseCarriedObject;

// The pile that receives the coins customers pay with.
class IMoneyStorage {
  public:
    // The coin becomes the storage's: it jumps to its slot in `time` seconds.
    virtual void PushObject(BaseCarriedObject& carried, float jumpPower, float time) = 0;

  protected:
    ~IMoneyStorage() = default;
};
