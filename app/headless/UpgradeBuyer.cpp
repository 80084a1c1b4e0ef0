/*
 * Buys upgrades and staff one at a time, cheapest first. The constructor turns each upgrader in
 * the scene into a seller, a closure that appends its current offers to a list. `BuyOne` and
 * `AnyLeft` rebuild that list through `Offers` on each call, so levels, locks and hires are never
 * stale. Each offer carries its price and a closure that buys and reports whether the state really
 * changed.
 */
#include "app/headless/UpgradeBuyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/progression/upgrades/BaseWorkerUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/staff/BaseWorkerAI.h"

#include <algorithm>
#include <utility>

namespace {

// An object without a plate counts as offered; with one, the plate must be unlocked.
bool Offered(const UpgradableObjectInfo& info) {
    return info.UpgradableObject && (!info.GetUpgradePlate() || !info.GetUpgradePlate()->LockState());
}

// The current level doubles as the index of the next price, so level 2 reads `Costs()[2]` and
// needs at least three costs.
template <class T> bool Open(const UpgradeInfo<T>& line) {
    return line.CurrentLevel() >= 1 && line.CurrentLevel() < line.MaxLevel() &&
           static_cast<std::size_t>(line.CurrentLevel()) < line.Costs().size();
}

// Call only after `Open` has returned true, which keeps the index in range.
template <class T> int NextPrice(const UpgradeInfo<T>& line) {
    return line.Costs()[static_cast<std::size_t>(line.CurrentLevel())];
}

} // namespace

UpgradeBuyer::UpgradeBuyer(engine::Scene& scene, PlayerGatherer& wallet) : _wallet(wallet) {
    for (const auto& object : scene.Objects()) {
        if (auto* player = object->GetComponent<PlayerUpgrader>()) {
            // The closures hold raw pointers, so the upgraders must live as long as this buyer.
            _sellers.push_back([player](std::vector<Offer>& offers) {
                AddLines(
                    offers, player->PlayerInfo(), [player] { player->UpgradePlayerSpeed(); },
                    [player] { player->UpgradePlayerCapacity(); });
            });
        }
        if (auto* building = object->GetComponent<BaseWorkerUpgrader>()) {
            _sellers.push_back([building](std::vector<Offer>& offers) {
                AddLines(
                    offers, building->BuildingInfo(), [building] { building->UpgradeBuildingSpeed(); },
                    [building] { building->UpgradeBuildingCapacity(); });
                BaseWorkerAI* worker = building->Worker();
                // The worker's own active flag tells whether it is hired: a hire is offered while
                // it is off, and the purchase counts once it is on.
                if (worker && !building->HiringPlace() && !worker->GetGameObject().ActiveSelf() &&
                    Offered(building->BuildingInfo())) {
                    offers.push_back({building->CreateAssistantCost(),
                                      [building, worker] {
                                          building->TryCreateAssistant();
                                          return worker->GetGameObject().ActiveSelf();
                                      },
                                      true});
                }
                AddLines(
                    offers, building->HelperWorkerInfo(), [building] { building->UpgradeAssistantSpeed(); },
                    [building] { building->UpgradeAssistantCapacity(); });
            });
        }
    }
}

void UpgradeBuyer::AddLines(std::vector<Offer>& offers, UpgradableObjectInfo& info,
                            std::function<void()> buySpeed, std::function<void()> buyCapacity) {
    if (Offered(info)) {
        AddLine(offers, info.SpeedUpgradeInfo(), std::move(buySpeed));
        AddLine(offers, info.CapacityUpgradeInfo(), std::move(buyCapacity));
    }
}

template <class T>
void UpgradeBuyer::AddLine(std::vector<Offer>& offers, const UpgradeInfo<T>& line,
                           std::function<void()> buy) {
    if (!Open(line)) {
        return;
    }
    // `line` is held by reference so that the level is read again after `buy`; a purchase that was
    // refused leaves it unchanged and yields false.
    offers.push_back({NextPrice(line),
                      [&line, buy] {
                          int before = line.CurrentLevel();
                          buy();
                          return line.CurrentLevel() > before;
                      },
                      false});
}

std::vector<UpgradeBuyer::Offer> UpgradeBuyer::Offers() const {
    std::vector<Offer> offers;
    for (const auto& seller : _sellers) {
        seller(offers);
    }
    return offers;
}

bool UpgradeBuyer::BuyOne() {
    std::vector<Offer> offers = Offers();
    const int money = static_cast<int>(_wallet.Money());
    auto cheapest = std::min_element(offers.begin(), offers.end(),
                                     [](const Offer& a, const Offer& b) { return a.price < b.price; });
    // The order matters: `buy` runs last, only for an offer that exists and can be paid. If the
    // cheapest fails, no dearer one is tried.
    if (cheapest == offers.end() || cheapest->price > money || !cheapest->buy()) {
        return false;
    }
    ++(cheapest->hire ? _staffHired : _upgradesBought);
    return true;
}
