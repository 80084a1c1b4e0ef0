#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class Player;
class PlayerGatherer;
class UpgradableObjectInfo;

// Sits on the parent of a group of upgrade plates. It keeps the plates in order, buyable ones by the
// price of their second capacity level and fully upgraded ones at the bottom, and at every change
// of the player's money marks the levels that can be bought now and greys out the buy buttons of
// those that cannot.
class UpgradePlateSorter : public engine::Component {
  public:
    void Constructor(Player& player);
    void OnDestroy() override;

    // Some line of the group can be bought now.
    bool IsAvailable() const { return _isAvailable; }
    // In display order.
    const std::vector<UpgradableObjectInfo*>& Upgadables() const { return _upgadables; }

    // Unlocks the item's plate, adds it when new and puts every plate in its place.
    void Sort(UpgradableObjectInfo& item);
    // Appends the item even when listed already.
    void Add(UpgradableObjectInfo& item);
    void ResolveUpgradeTarget();

    // A template, so that only the registration needs the whole player.
    template <class B> static void Describe(B& t) {
        t.Field("_notification", &UpgradePlateSorter::_notification).Inject(&UpgradePlateSorter::Constructor);
    }

  protected:
    void SetAvailable(bool available) { _isAvailable = available; }

  private:
    void Order();
    void PlaceChildren() const;
    template <class T> void Resolve(const T& line, int money);
    void ShowNotification(bool shown) const;

    std::vector<UpgradableObjectInfo*> _upgadables;
    PlayerGatherer* _playerGatherer = nullptr;
    engine::GameObject* _notification = nullptr;
    bool _isAvailable = false;
};
