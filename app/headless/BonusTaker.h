#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
class Scene;
class Transform;
} // namespace engine
class BaseActivationZone;
class BaseBonusWithGroundActivator;
class BonusRewardMenu;

// The player bot's answer to the bonuses offered on the floor: it takes about every other offer,
// walking onto it and pressing Watch once the popup opens, and turns down a popup it opened on its
// way elsewhere, as a person would.
class BonusTaker {
  public:
    BonusTaker(engine::Scene& scene, std::uint32_t seed);

    // The zone of an offer the bot means to take, while it is on the floor; call every frame.
    BaseActivationZone* Offer();
    // Answers the open popup, if any, and counts the effects started and ended; call every frame.
    void Answer();
    // Bonuses granted since the bot began to play the level, and how many of their effects ended.
    int Taken() const { return _taken; }
    int Ended() const { return _ended; }

  private:
    struct Floor {
        BaseBonusWithGroundActivator* bonus;
        // The spawn point of the offer last weighed, none once it left the floor.
        const engine::Transform* weighedAt = nullptr;
        bool take = false;
        bool running = false;
    };

    bool Wanted() const;
    void CountEffects();

    std::vector<Floor> _floor;
    std::vector<BonusRewardMenu*> _menus;
    std::mt19937 _random;
    int _taken = 0;
    int _ended = 0;
};
