#pragma once

class BaseCarriedObject;

// What a customer's box needs of the trash can inside it.
class ITrashcan {
  public:
    // The object flies in, shrinks and goes back to its pool.
    virtual void PutWithDespawn(BaseCarriedObject& carried) = 0;
    virtual void Clear() = 0;

  protected:
    ~ITrashcan() = default;
};
