#pragma once

#include <vector>

class BaseCarriedObject;
class CarriedObjectsStack;

// The cart a self-service customer pushes; what it holds stays counted on the customer's pile.
class ICartStorage {
  public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void PushObject(BaseCarriedObject& carried, float jumpPower, float time) = 0;
    // Takes the top object out of the cart, or none.
    virtual BaseCarriedObject* GetObject() = 0;
    virtual std::vector<CarriedObjectsStack*> Stacks() = 0;

  protected:
    ~ICartStorage() = default;
};
