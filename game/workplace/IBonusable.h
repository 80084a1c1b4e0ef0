#pragma once

namespace Tessary::Bonus {

// Something a timed bonus speeds up while it lasts.
class IBonusable {
  public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

  protected:
    ~IBonusable() = default;
};

} // namespace Tessary::Bonus
