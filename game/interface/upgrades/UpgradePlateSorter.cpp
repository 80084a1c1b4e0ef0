#include "game/interface/upgrades/UpgradePlateSorter.h"

#include "engine/core/Transform.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "game/interface/ShowObject.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/progression/upgrades/UpgradableObjectInfo.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool IsLocked(const UpgradableObjectInfo& item) {
    return item.GetUpgradePlate() && item.GetUpgradePlate()->LockState();
}

// Locked plates first, then by the price of the second capacity level; a line with no second level
// has no such price and goes behind the others.
std::pair<int, long long> SortKey(const UpgradableObjectInfo* item) {
    const UpgradeInfo<int>& capacity = item->CapacityUpgradeInfo();
    long long price = capacity.MaxLevel() > 1 ? capacity.Costs()[1] : std::numeric_limits<long long>::max();
    return {IsLocked(*item) ? 0 : 1, price};
}

engine::Transform* PlateTransform(const UpgradableObjectInfo& item) {
    return item.GetUpgradePlate() ? &item.GetUpgradePlate()->GetTransform() : nullptr;
}

} // namespace

void UpgradePlateSorter::Constructor(Player& player) {
    _playerGatherer = &player.Gatherer();
    _playerGatherer->MoneyChangedEvent.Subscribe(this, &UpgradePlateSorter::ResolveUpgradeTarget);
}

void UpgradePlateSorter::OnDestroy() {
    if (_playerGatherer) {
        _playerGatherer->MoneyChangedEvent.Unsubscribe(this, &UpgradePlateSorter::ResolveUpgradeTarget);
    }
}

void UpgradePlateSorter::Sort(UpgradableObjectInfo& item) {
    if (item.GetUpgradePlate()) {
        item.GetUpgradePlate()->SetLockState(false);
    }
    if (std::find(_upgadables.begin(), _upgadables.end(), &item) == _upgadables.end()) {
        _upgadables.push_back(&item);
        if (engine::Transform* plate = PlateTransform(item)) {
            plate->SetAsLastSibling();
        }
    }
    Order();
    PlaceChildren();
    ResolveUpgradeTarget();
}

void UpgradePlateSorter::Add(UpgradableObjectInfo& item) {
    _upgadables.push_back(&item);
    if (item.GetUpgradePlate()) {
        item.GetUpgradePlate()->SetLockState(false);
    }
    ResolveUpgradeTarget();
}

// Stable, so that plates of equal price keep the order they had.
void UpgradePlateSorter::Order() {
    std::stable_sort(
        _upgadables.begin(), _upgadables.end(),
        [](const UpgradableObjectInfo* a, const UpgradableObjectInfo* b) { return SortKey(a) < SortKey(b); });
    std::stable_partition(_upgadables.begin(), _upgadables.end(),
                          [](const UpgradableObjectInfo* item) { return !item->IsFullComplete(); });
}

// Buyable plates take the child positions of their places in the list; fully upgraded ones follow
// all others, in list order.
void UpgradePlateSorter::PlaceChildren() const {
    for (std::size_t i = 0; i < _upgadables.size(); ++i) {
        engine::Transform* plate = PlateTransform(*_upgadables[i]);
        if (!plate) {
            continue;
        }
        if (_upgadables[i]->IsFullComplete()) {
            plate->SetAsLastSibling();
        } else {
            plate->SetSiblingIndex(static_cast<int>(i));
        }
    }
}

void UpgradePlateSorter::ResolveUpgradeTarget() {
    _isAvailable = false;
    int money = _playerGatherer ? static_cast<int>(_playerGatherer->Money()) : 0;
    for (const UpgradableObjectInfo* item : _upgadables) {
        Resolve(item->CapacityUpgradeInfo(), money);
        Resolve(item->SpeedUpgradeInfo(), money);
    }
    BaseProceduralAnimation* animation =
        _playerGatherer ? _playerGatherer->UiNotificationAnimation() : nullptr;
    if (_isAvailable) {
        if (animation) {
            animation->Play();
        }
    } else {
        if (animation) {
            animation->Stop();
        }
        ShowNotification(false);
    }
}

// Only a line with a next level to pay for can be marked: its button is usable exactly while the
// money reaches the price.
template <class T> void UpgradePlateSorter::Resolve(const T& line, int money) {
    UpgradePanel* panel = line.GetUpgradePanel();
    int level = line.CurrentLevel();
    bool payable =
        level >= 1 && level < line.MaxLevel() && line.Costs()[static_cast<std::size_t>(level)] != 0;
    bool affordable = payable && money >= line.Costs()[static_cast<std::size_t>(level)];
    if (affordable) {
        _isAvailable = true;
        ShowNotification(true);
    }
    if (!panel) {
        return;
    }
    if (payable && panel->ButtonMoney()) {
        panel->ButtonMoney()->SetInteractable(affordable);
    }
    ShowObject(panel->Notification(), affordable);
}

void UpgradePlateSorter::ShowNotification(bool shown) const {
    ShowObject(_notification, shown);
}
