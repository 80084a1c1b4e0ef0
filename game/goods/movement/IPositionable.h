#pragma once

namespace engine {
class Transform;
}

// Something characters walk to: where they should stand to use it.
class IPositionable {
  public:
    virtual engine::Transform& Position() const = 0;

  protected:
    ~IPositionable() = default;
};
