#pragma once

#include <functional>
#include <vector>

namespace engine {
class Scene;
} // namespace engine
class PlayerGatherer;
class UpgradableObjectInfo;
template <class T> class UpgradeInfo;

// The player bot's shopping at the upgrade plates: of the levels and hires the plates offer now
// (an unlocked plate, a line not at its top, staff not hired yet and hired at the plate, not at a
// hiring place on the floor), it buys the cheapest the wallet
// holds, one at a time, earlier upgraders of the scene first among equal prices.
class UpgradeBuyer {
  public:
    UpgradeBuyer(engine::Scene& scene, PlayerGatherer& wallet);

    // True when something was bought.
    bool BuyOne();
    // Something is still offered, affordable or not.
    bool AnyLeft() const { return !Offers().empty(); }
    int UpgradesBought() const { return _upgradesBought; }
    int StaffHired() const { return _staffHired; }

  private:
    struct Offer {
        int price;
        // Buys and says whether it took.
        std::function<bool()> buy;
        bool hire;
    };

    std::vector<Offer> Offers() const;
    static void AddLines(std::vector<Offer>& offers, UpgradableObjectInfo& info,
                         std::function<void()> buySpeed, std::function<void()> buyCapacity);
    template <class T>
    static void AddLine(std::vector<Offer>& offers, const UpgradeInfo<T>& line, std::function<void()> buy);

    std::vector<std::function<void(std::vector<Offer>&)>> _sellers;
    PlayerGatherer& _wallet;
    int _upgradesBought = 0;
    int _staffHired = 0;
};
