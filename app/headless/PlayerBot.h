#pragma once

#include "app/headless/BonusTaker.h"
#include "app/headless/CarErrand.h"
#include "app/headless/CoffeeRuns.h"
#include "app/headless/GradeChooser.h"
#include "app/headless/OpeningReward.h"
#include "app/headless/SwapZones.h"
#include "app/headless/TableServer.h"
#include "app/headless/ThiefChase.h"
#include "app/headless/UpgradeBuyer.h"
#include "app/headless/ZoneRepairs.h"
#include "engine/core/Math.h"
#include "engine/ui/JoystickDriver.h"
#include "game/goods/objects/ConsumableType.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {
class Component;
class Container;
class Engine;
class Scene;
} // namespace engine
class BaseGatherer;
class BaseTutorialPart;
class PlayerGatherer;
class PlayerMover;
class Quest;
class ResourceLoader;

// Plays a level through its stick, as a person would. It follows the quest chain first: it goes
// where the current step's pointer points (fetching the good a loader there asks for, or waiting
// until a place there is affordable) and gathers the rewards of finished steps; a quest goal that
// brings nothing in time is set aside for a while. Otherwise, whenever it is idle it picks the most
// useful goal the scene offers (found through the scene's registries and components, never by names),
// walks there along a navigation path by tilting the stick towards the path's next corner (round the
// storages that would swap a pile it carries), and
// stands until the goal is met. Goals so far: pay a buy place the wallet can afford (the nearest
// first: walk in and stand still until it is paid), bring a loader or a shop shelf what it wants,
// stand in a room's lit break zone until it is mended, empty a money pile
// into the wallet, or fetch what a loader or shelf wants from a source or from
// the output storage of the machine making it. A loader whose machine cannot put its product anywhere wants
// nothing. Once the quest chain is over and every place is paid, it spends the wallet at the upgrade
// plates whenever the controls are its own. A place blocked for now is left alone. A level's opening
// reward it collects at once, and about every other bonus offered on the floor it goes to take,
// leaving its errand for it. Diners seated at a table with an order get it brought, fetched first from
// the storage that holds it. A waiting delivery car gets its order fetched and brought, and the collect
// button pressed; a raiding thief is hunted before anything else. The way out of the level comes last:
// once nothing else is left to buy, it pays the exit and stands in its zone until the next level opens.
// The seed breaks ties, so one seed plays one game.
class PlayerBot {
  public:
    // Throws when the scene has no stick or no player.
    PlayerBot(engine::Engine& engine, engine::Scene& scene, std::uint32_t seed);

    // Sets the stick for this frame; call before the frame is stepped.
    void Drive();
    engine::Vector3 PlayerPosition() const;
    BaseGatherer& Gatherer() const { return _gatherer; }
    int UpgradesBought() const { return _upgrades ? _upgrades->UpgradesBought() : 0; }
    // Hired at the plates, and on the floor at the hiring places bought.
    int StaffHired() const;
    const BonusTaker& Bonuses() const { return _bonusTaker; }
    const CoffeeRuns& Coffee() const { return _coffee; }
    // Keeps the bot in its level: it never pays or takes the level's exit.
    void StayInLevel() { _staysInLevel = true; }

  private:
    struct Goal {
        engine::Component* place;
        ConsumableType good;
        bool deliver;
        float since;
        // The quest step the goal serves, if any.
        const BaseTutorialPart* step = nullptr;
    };

    // Notes when the pile last gave something away (or was empty).
    void WatchPile();
    std::optional<Goal> ChooseGoal();
    std::optional<Goal> QuestGoal();
    // The step whose pointer the bot follows now, if any.
    const BaseTutorialPart* QuestStep() const;
    void GatherRewards();
    // A hunt for the thief comes before any other goal.
    void ChaseThief();
    std::optional<Goal> BuyGoal();
    bool AnyPlaceForSale() const;
    // The level's end: every place but the way out bought, the chain over, no upgrade left.
    bool LevelOver() const;
    std::optional<Goal> ExitGoal();
    bool StandsInZone(const Goal& goal) const;
    void BuyUpgrade();
    std::optional<Goal> DeliveryGoal();
    std::optional<Goal> FetchGoal();
    std::optional<Goal> TrashGoal();
    std::optional<Goal> RepairGoal();
    std::optional<Goal> RestockGoal();
    std::optional<Goal> MoneyGoal();
    bool CoinsCompleteAPrice() const;
    // A place where `good` can be taken, nearest first; none when the scene offers none.
    engine::Component* SourceOf(ConsumableType good);
    bool Met(const Goal& goal) const;
    bool MetQuestGoal(const Goal& goal) const;
    // How many more of `good` the loaders of the scene take.
    int Wanted(ConsumableType good) const;
    int CarriedOf(ConsumableType good) const;
    void WalkTo(engine::Vector3 point);
    void Steer(engine::Vector3 direction);
    float Now() const;
    float Distance(const engine::Component& place) const;

    engine::Engine& _engine;
    engine::Scene& _scene;
    engine::JoystickDriver _driver;
    PlayerMover& _mover;
    BaseGatherer& _gatherer;
    // The wallet, when the avatar has one.
    PlayerGatherer* _wallet;
    engine::Container* _container;
    Quest* _quest;
    std::optional<UpgradeBuyer> _upgrades;
    OpeningReward _openingReward;
    ZoneRepairs _repairs;
    TableServer _tables;
    BonusTaker _bonusTaker;
    CarErrand _car;
    CoffeeRuns _coffee;
    ThiefChase _chase;
    GradeChooser _grades;
    SwapZones _swaps;
    std::mt19937 _random;
    std::optional<Goal> _goal;
    // The machines' loaders of the scene, also those its registry leaves out (it keeps one per good).
    std::vector<ResourceLoader*> _sceneLoaders;
    std::vector<engine::Vector3> _path;
    std::size_t _corner = 0;
    float _nextPlan = 0;
    float _nextChoice = 0;
    float _questPausedUntil = 0;
    int _pileCount = 0;
    float _pileGaveAt = 0;
    bool _staysInLevel = false;
};
