#include "game/progression/RewardSpawner.h"

#include <limits>
#include <numeric>

namespace {

constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();

// The reward's total, truncated; 0 for anything below 1 or not a number, the int's limit beyond it.
int TotalOf(int count, float modifier) {
    const float total = static_cast<float>(count) * modifier;
    if (!(total >= 1)) {
        return 0;
    }
    return total >= static_cast<float>(INT_MAX_VALUE) ? INT_MAX_VALUE : static_cast<int>(total);
}

} // namespace

void RewardSpawner::SpawnReward(int count, float modifier, const engine::Transform* startPos) {
    const int total = TotalOf(count, modifier * _adModifier);
    _adModifier = 1;
    if (total == 0) {
        return;
    }
    // Landings are counted only while this spawner is on: switched off, it pays at once.
    const int icons = GetGameObject().ActiveInHierarchy() ? _moneySpawner->Spawn(total, startPos) : 0;
    if (icons == 0) {
        Credit(total);
        return;
    }
    Queue(total, icons);
}

long long RewardSpawner::Pending() const {
    return std::accumulate(_credits.begin(), _credits.end(), 0LL);
}

void RewardSpawner::Awake() {
    _moneySpawner->FinishedFlyEvent.Subscribe(this, &RewardSpawner::Landed);
    _moneySpawner->CancelledFlyEvent.Subscribe(this, &RewardSpawner::PayRest);
}

// Every icon but the last credits an equal share; the last one what is left.
void RewardSpawner::Queue(int total, int icons) {
    const int share = total / icons;
    _credits.insert(_credits.end(), static_cast<std::size_t>(icons - 1), share);
    _credits.push_back(total - share * (icons - 1));
}

void RewardSpawner::Landed() {
    if (_credits.empty()) {
        return;
    }
    const int credit = _credits.front();
    _credits.pop_front();
    Credit(credit);
}

// The wallet's delayed save may never run now (a scene's teardown ends it), so the rest is put
// in and saved at once; the icons still in flight go back to their pool.
void RewardSpawner::PayRest() {
    const long long rest = Pending();
    _credits.clear();
    if (rest > 0) {
        _gatherer->Refund(rest > INT_MAX_VALUE ? INT_MAX_VALUE : static_cast<int>(rest));
    }
    _moneySpawner->Cancel();
}

void RewardSpawner::Credit(int value) {
    CarriedMoney& coin = _factory->Create();
    coin.GetGameObject().SetActive(false);
    coin.SetCost(value);
    _gatherer->TakeMoney(coin, false);
}
