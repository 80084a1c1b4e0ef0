#pragma once

#include <string>

namespace engine {
class Transform;
}

// A reusable "+amount" label that flies up from the avatar when money was collected.
class IMoneyNotification {
  public:
    virtual bool InProcess() const = 0;
    // Shows or hides the label; a shown label is in use.
    virtual void Turn(bool state) = 0;
    virtual void SetMoneyText(std::string text) = 0;
    virtual engine::Transform& LabelTransform() = 0;

  protected:
    ~IMoneyNotification() = default;
};
