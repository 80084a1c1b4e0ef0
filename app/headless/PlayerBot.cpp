#include "app/headless/PlayerBot.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Container.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ScreenJoystick.h"
#include "game/foundation/Boot/Transition.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/PlayerMover.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/CarLoader.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/trash/Trashcan.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/places/BuyFarmPlace.h"
#include "game/progression/places/HiringWorkerPlace.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "game/progression/quests/Quest.h"
#include "game/workplace/composition/CharacterInstallers.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Where the finger touches down on a 1280 x 720 screen: the lower left, where the thumb rests.
constexpr engine::Vector2 REST{240, 200};
// Close enough to a corner of the path to head for the next one, and to stand at the goal.
constexpr float CORNER_RADIUS = 0.35f;
constexpr float STAND_RADIUS = 0.3f;
// Well inside a zone that counts standing still: any touch of the stick there starts the count again.
constexpr float ZONE_STAND_RADIUS = 0.6f;
// Paths are planned again now and then, as the avatar never walks them exactly.
constexpr float REPLAN_SECONDS = 1.0f;
// A goal that brings nothing in this time is given up, and an idle bot looks around again.
constexpr float GIVE_UP_SECONDS = 20.0f;
constexpr float IDLE_SECONDS = 0.5f;
// How far off the walkable ground a corner of a detour may lie.
constexpr float WALKABLE_SLACK = 0.1f;
// A pile that no input has taken from in this time holds goods nobody takes after all.
constexpr float STALE_PILE_SECONDS = 90.0f;

template <class T> T& First(engine::Scene& scene, const char* what) {
    if (T* found = FirstIn<T>(scene)) {
        return *found;
    }
    throw std::runtime_error("scene '" + scene.Name() + "' has no " + what + " to play with");
}

template <class T> const std::vector<T*>& Registered(engine::Container* container) {
    static const std::vector<T*> none;
    auto* registry = container ? container->TryResolve<AvailableStorages<T>>() : nullptr;
    return registry ? registry->Available() : none;
}

// The shelves customers take from; the player stocks them as it feeds the machines' loaders.
const std::vector<BaseStorage*>& Shelves(engine::Container* container) {
    static const std::vector<BaseStorage*> none;
    auto* registry = container ? container->TryResolve<AvailableShelfs>() : nullptr;
    return registry ? registry->Available() : none;
}

// The loaders a secretary keeps stocked: feeding them all as well would drain the desk the visitors
// are served from.
std::vector<ResourceLoader*> SecretaryLoaders(const engine::Scene& scene) {
    std::vector<ResourceLoader*> loaders;
    for (const auto* secretary : ComponentsIn<Tessary::Block::SecretaryInstaller>(scene)) {
        loaders.insert(loaders.end(), secretary->ResourceLoaders().begin(),
                       secretary->ResourceLoaders().end());
    }
    return loaders;
}

// The places the player puts goods into: the machines' loaders, then the shelves. The registry keeps
// one loader per good (the one the staff know), so the loaders of a good two machines take are added
// from the scene's.
std::vector<BaseStorage*> Inputs(engine::Container* container, const std::vector<ResourceLoader*>& scene) {
    const std::vector<ResourceLoader*>& loaders = Registered<ResourceLoader>(container);
    std::vector<BaseStorage*> inputs(loaders.begin(), loaders.end());
    for (ResourceLoader* loader : scene) {
        if (std::find(loaders.begin(), loaders.end(), loader) == loaders.end()) {
            inputs.push_back(loader);
        }
    }
    const std::vector<BaseStorage*>& shelves = Shelves(container);
    inputs.insert(inputs.end(), shelves.begin(), shelves.end());
    return inputs;
}

// A loader whose machine cannot put its product anywhere wants nothing.
bool Blocked(const BaseStorage& input) {
    const auto* loader = dynamic_cast<const ResourceLoader*>(&input);
    const BaseFabric* machine = loader ? loader->Fabric() : nullptr;
    return machine && machine->OutputStorage() && machine->OutputStorage()->IsFull();
}

// An input in play with room left; a loader also needs a machine that can put its product somewhere.
bool TakesMore(const BaseStorage& input) {
    return input.GetGameObject().ActiveInHierarchy() && !input.IsFull() && !Blocked(input);
}

// How badly an input needs its good: an empty one first (a shelf customers queue at before an idle
// machine's loader or an unvisited shelf), then the emptiest.
float Need(const BaseStorage& input) {
    const bool waitedFor = input.Queue() && !input.Queue()->IsEmpty();
    const float starved = input.IsEmpty() ? (waitedFor ? 2.0f : 1.0f) : 0.0f;
    const float fill = input.MaxCount() > 0 ? static_cast<float>(input.Count()) / input.MaxCount() : 1.0f;
    return starved + 1.0f - fill;
}

// A place can be bought while it takes coins, the player can step in, and some price is left; a
// blocked place has its trigger off.
bool ForSale(const BaseBuyPlace& place) {
    const auto* trigger = place.GetGameObject().GetComponent<engine::Collider>();
    return place.Enabled() && place.GetGameObject().ActiveInHierarchy() && (!trigger || trigger->Enabled()) &&
           static_cast<int>(place.Cost()) > 0;
}

// The way out of the level, bought at its end.
bool IsExit(const BaseBuyPlace& place) {
    return dynamic_cast<const BuyFarmPlace*>(&place) != nullptr;
}

// The zone that takes the player to the next level, once it is open.
BaseActivationZone* OpenExitZone(engine::Scene& scene) {
    for (BaseActivationZone* zone : ComponentsIn<BaseActivationZone>(scene)) {
        const engine::GameObject& object = zone->GetGameObject();
        if (object.GetComponent<Transition::Transition>() && object.ActiveInHierarchy()) {
            return zone;
        }
    }
    return nullptr;
}

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

} // namespace

PlayerBot::PlayerBot(engine::Engine& engine, engine::Scene& scene, std::uint32_t seed)
    : _engine(engine), _scene(scene), _driver(First<engine::ScreenJoystick>(scene, "on-screen joystick")),
      _mover(First<PlayerMover>(scene, "player steering")), _gatherer(*[this]() {
          auto* gatherer = _mover.GetGameObject().GetComponent<BaseGatherer>();
          if (!gatherer) {
              throw std::runtime_error("the player of scene '" + _scene.Name() + "' carries nothing");
          }
          return gatherer;
      }()),
      _wallet(dynamic_cast<PlayerGatherer*>(&_gatherer)),
      _container(engine::ContainerOf(_mover.GetGameObject())),
      _quest(_container ? _container->TryResolve<Quest>() : nullptr), _openingReward(scene), _repairs(scene),
      _tables(scene), _bonusTaker(scene, seed), _car(scene), _coffee(scene), _chase(scene), _grades(scene),
      _swaps(scene), _random(seed) {
    _driver.SetRest(REST);
    const std::vector<ResourceLoader*> staffed = SecretaryLoaders(scene);
    for (ResourceLoader* loader : ComponentsIn<ResourceLoader>(scene)) {
        if (loader->Fabric() && !dynamic_cast<CarLoader*>(loader) &&
            std::find(staffed.begin(), staffed.end(), loader) == staffed.end()) {
            _sceneLoaders.push_back(loader);
        }
    }
    if (_wallet) {
        _upgrades.emplace(scene, *_wallet);
    }
}

void PlayerBot::Drive() {
    GatherRewards();
    if (_grades.Answer(Now())) {
        _driver.Release();
        return;
    }
    _bonusTaker.Answer();
    _coffee.Update();
    if (BaseActivationZone* offer = _bonusTaker.Offer(); offer && (!_goal || _goal->place != offer)) {
        _goal = Goal{offer, ConsumableType::Null, false, Now()};
        _nextPlan = 0;
    }
    ChaseThief();
    WatchPile();
    if (_goal && _goal->step && !Met(*_goal) && Now() - _goal->since > GIVE_UP_SECONDS) {
        _questPausedUntil = Now() + GIVE_UP_SECONDS;
    }
    if (_goal && (Met(*_goal) || Now() - _goal->since > GIVE_UP_SECONDS)) {
        _goal.reset();
    }
    if (!_goal && Now() >= _nextChoice) {
        _goal = ChooseGoal();
        _nextPlan = 0;
        _nextChoice = Now() + IDLE_SECONDS;
    }
    if (!_goal || StandsInZone(*_goal)) {
        _driver.Release();
        return;
    }
    WalkTo(_goal->place->GetTransform().Position());
}

void PlayerBot::WatchPile() {
    const int count = _gatherer.Stack().Count();
    if (count < _pileCount || count == 0) {
        _pileGaveAt = Now();
    }
    _pileCount = count;
}

std::optional<PlayerBot::Goal> PlayerBot::ChooseGoal() {
    if (auto quest = QuestGoal()) {
        return quest;
    }
    if (auto buy = BuyGoal()) {
        return buy;
    }
    if (auto exit = ExitGoal()) {
        return exit;
    }
    auto car = _car.Next(_gatherer.Stack(), [this](ConsumableType good) { return SourceOf(good); });
    if (car) {
        return Goal{car->place, car->good, car->deliver, Now()};
    }
    BuyUpgrade();
    if (auto deliver = DeliveryGoal()) {
        return deliver;
    }
    if (auto repair = RepairGoal()) {
        return repair;
    }
    if (auto errand = _tables.Next(_gatherer.Stack(), Registered<Storage>(_container))) {
        return Goal{errand->place, errand->good, errand->deliver, Now()};
    }
    if (auto trash = TrashGoal()) {
        return trash;
    }
    if (auto money = MoneyGoal(); money && CoinsCompleteAPrice()) {
        return money;
    }
    if (auto restock = RestockGoal()) {
        return restock;
    }
    if (auto money = MoneyGoal()) {
        return money;
    }
    return FetchGoal();
}

// Presses the reward window's gather button once the camera show has given the controls back.
void PlayerBot::GatherRewards() {
    _openingReward.Collect();
    _car.Collect();
    if (_quest && _quest->RewardWaiting() && _mover.Agent() && _mover.Agent()->Enabled()) {
        _quest->GatherReward(1);
    }
}

// The thief runs: the path to it is planned again every frame.
void PlayerBot::ChaseThief() {
    engine::Component* thief = _chase.Target();
    if (!thief) {
        return;
    }
    if (!_goal || _goal->place != thief) {
        _goal = Goal{thief, ConsumableType::Null, false, Now()};
    }
    _nextPlan = 0;
}

const BaseTutorialPart* PlayerBot::QuestStep() const {
    const BaseTutorialPart* step = _quest ? _quest->CurPart() : nullptr;
    if (!step || !step->IsStarted() || step->IsComplite() || !step->PointerTarget()) {
        return nullptr;
    }
    return step;
}

// What the current step's pointer points at: a place to pay once the wallet can, a loader to bring
// its good to (fetched first), a source to gather from, a storage to take from until the pointer
// moves on, or anything else to stand by.
std::optional<PlayerBot::Goal> PlayerBot::QuestGoal() {
    const BaseTutorialPart* step = QuestStep();
    if (!step || Now() < _questPausedUntil) {
        return std::nullopt;
    }
    engine::GameObject& target = step->PointerTarget()->GetGameObject();
    if (auto* place = target.GetComponent<BaseBuyPlace>()) {
        if (!_wallet || !ForSale(*place) || _wallet->Money() < place->Cost()) {
            return std::nullopt;
        }
        return Goal{place, ConsumableType::Money, true, Now(), step};
    }
    auto* loader = target.GetComponent<ResourceLoader>();
    if (loader && CarriedOf(loader->GetConsumableType()) > 0) {
        return Goal{loader, loader->GetConsumableType(), true, Now(), step};
    }
    auto* source = target.GetComponent<BaseConsumableObject>();
    auto* storage = target.GetComponent<Storage>();
    // A full pile of other goods takes nothing more: a goal to gather would be met at once and chosen
    // again at every choice, and the goods carried would never be handed over.
    if ((loader || source || storage) && _gatherer.Stack().IsFull()) {
        return std::nullopt;
    }
    if (loader) {
        engine::Component* origin = SourceOf(loader->GetConsumableType());
        return origin ? std::optional<Goal>(Goal{origin, loader->GetConsumableType(), false, Now(), step})
                      : std::nullopt;
    }
    if (source) {
        return Goal{source, source->GetConsumableType(), false, Now(), step};
    }
    if (storage) {
        return Goal{storage, storage->GetConsumableType(), false, Now(), step};
    }
    engine::Component* anything = target.GetComponent<engine::Component>();
    return anything ? std::optional<Goal>(Goal{anything, ConsumableType::Null, false, Now(), step})
                    : std::nullopt;
}

// The nearest place still for sale whose whole remaining price the wallet holds.
std::optional<PlayerBot::Goal> PlayerBot::BuyGoal() {
    if (!_wallet) {
        return std::nullopt;
    }
    BaseBuyPlace* nearest = nullptr;
    for (BaseBuyPlace* place : ComponentsIn<BaseBuyPlace>(_scene)) {
        if (ForSale(*place) && !IsExit(*place) && _wallet->Money() >= place->Cost() &&
            (!nearest || Distance(*place) < Distance(*nearest))) {
            nearest = place;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    return Goal{nearest, ConsumableType::Money, true, Now()};
}

bool PlayerBot::AnyPlaceForSale() const {
    const std::vector<BaseBuyPlace*> places = ComponentsIn<BaseBuyPlace>(_scene);
    return std::any_of(places.begin(), places.end(),
                       [](const BaseBuyPlace* place) { return ForSale(*place) && !IsExit(*place); });
}

bool PlayerBot::LevelOver() const {
    bool chainOver = !_quest || !_quest->CurPart();
    return chainOver && !AnyPlaceForSale() && (!_upgrades || !_upgrades->AnyLeft());
}

// At the level's end: the exit once the wallet holds its price, then its zone, stood in.
std::optional<PlayerBot::Goal> PlayerBot::ExitGoal() {
    if (_staysInLevel || !_wallet || !LevelOver()) {
        return std::nullopt;
    }
    if (BaseActivationZone* zone = OpenExitZone(_scene)) {
        return Goal{zone, ConsumableType::Null, false, Now()};
    }
    for (BaseBuyPlace* place : ComponentsIn<BaseBuyPlace>(_scene)) {
        if (IsExit(*place) && ForSale(*place) && _wallet->Money() >= place->Cost()) {
            return Goal{place, ConsumableType::Money, true, Now()};
        }
    }
    return std::nullopt;
}

bool PlayerBot::StandsInZone(const Goal& goal) const {
    return dynamic_cast<BaseActivationZone*>(goal.place) && Distance(*goal.place) < ZONE_STAND_RADIUS;
}

int PlayerBot::StaffHired() const {
    int hired = _upgrades ? _upgrades->StaffHired() : 0;
    for (const HiringWorkerPlace* place : ComponentsIn<HiringWorkerPlace>(_scene)) {
        hired += static_cast<int>(place->Cost()) <= 0 ? 1 : 0;
    }
    return hired;
}

// Upgrades wait for the places and the quest chain, which the money is meant for first; a purchase
// that flies the camera takes the controls for a while, so none is made meanwhile.
void PlayerBot::BuyUpgrade() {
    bool chainOver = !_quest || !_quest->CurPart();
    bool controls = _mover.Enabled() && _mover.Agent() && _mover.Agent()->Enabled();
    if (_upgrades && chainOver && controls && !AnyPlaceForSale()) {
        _upgrades->BuyOne();
    }
}

// The loader or shelf that needs what the avatar carries the most: else a pile of several goods
// feeds the first input listed while another stands empty.
std::optional<PlayerBot::Goal> PlayerBot::DeliveryGoal() {
    BaseStorage* neediest = nullptr;
    for (BaseStorage* input : Inputs(_container, _sceneLoaders)) {
        if (TakesMore(*input) && CarriedOf(input->GetConsumableType()) > 0 &&
            (!neediest || Need(*input) > Need(*neediest))) {
            neediest = input;
        }
    }
    if (!neediest) {
        return std::nullopt;
    }
    return Goal{neediest, neediest->GetConsumableType(), true, Now()};
}

// A trash can to empty the pile into when no place wants anything it holds, or it has given nothing
// to anyone for long: else the pile fills with goods nobody takes and the bot can fetch nothing more.
// A pile with one good still wanted is kept: the can takes the whole pile, chain goods and all.
std::optional<PlayerBot::Goal> PlayerBot::TrashGoal() {
    const std::vector<BaseCarriedObject*>& items = _gatherer.Stack().ConsumableObjects();
    bool unwanted = std::none_of(items.begin(), items.end(), [this](const BaseCarriedObject* item) {
        return Wanted(item->GetConsumableType()) > 0;
    });
    bool stuck = Now() - _pileGaveAt > STALE_PILE_SECONDS || (!items.empty() && unwanted);
    if (!stuck) {
        return std::nullopt;
    }
    for (Trashcan* can : ComponentsIn<Trashcan>(_scene)) {
        // A customer's box holds a can too, without a trigger to walk into.
        const engine::GameObject& object = can->GetGameObject();
        if (object.GetComponent<engine::Collider>() && object.ActiveInHierarchy()) {
            return Goal{can, ConsumableType::Null, true, Now()};
        }
    }
    return std::nullopt;
}

std::optional<PlayerBot::Goal> PlayerBot::RepairGoal() {
    ActivationZone* zone = _repairs.Nearest(PlayerPosition());
    return zone ? std::optional<Goal>(Goal{zone, ConsumableType::Null, false, Now()}) : std::nullopt;
}

// The good of an empty shelf that customers queue at, or of an idle machine's empty loader, the
// shelf first: it comes before the coins, which keep coming.
std::optional<PlayerBot::Goal> PlayerBot::RestockGoal() {
    std::vector<BaseStorage*> starved;
    for (BaseStorage* input : Inputs(_container, _sceneLoaders)) {
        bool waitedFor = !input->Queue() || !input->Queue()->IsEmpty();
        if (input->IsEmpty() && waitedFor && TakesMore(*input)) {
            starved.push_back(input);
        }
    }
    std::stable_sort(starved.begin(), starved.end(),
                     [](const BaseStorage* a, const BaseStorage* b) { return Need(*a) > Need(*b); });
    for (BaseStorage* input : starved) {
        if (engine::Component* source = SourceOf(input->GetConsumableType())) {
            return Goal{source, input->GetConsumableType(), false, Now()};
        }
    }
    return std::nullopt;
}

// The coins lying on the piles would pay a place the wallet cannot pay yet: collecting them comes
// before restocking, which would otherwise always find some empty loader of a long chain.
bool PlayerBot::CoinsCompleteAPrice() const {
    if (!_wallet) {
        return false;
    }
    int lying = 0;
    for (Storage* storage : Registered<Storage>(_container)) {
        if (dynamic_cast<MoneyStorage*>(storage) && storage->GetGameObject().ActiveInHierarchy()) {
            lying += storage->Count();
        }
    }
    int wallet = static_cast<int>(_wallet->Money());
    const std::vector<BaseBuyPlace*> places = ComponentsIn<BaseBuyPlace>(_scene);
    return std::any_of(places.begin(), places.end(), [&](const BaseBuyPlace* place) {
        int cost = ForSale(*place) && !IsExit(*place) ? static_cast<int>(place->Cost()) : 0;
        return cost > wallet && cost <= wallet + lying;
    });
}

// The pile of coins waiting to be collected.
std::optional<PlayerBot::Goal> PlayerBot::MoneyGoal() {
    for (Storage* storage : Registered<Storage>(_container)) {
        if (dynamic_cast<MoneyStorage*>(storage) && !storage->IsEmpty() &&
            storage->GetGameObject().ActiveInHierarchy()) {
            return Goal{storage, ConsumableType::Money, false, Now()};
        }
    }
    return std::nullopt;
}

// The good some loader or shelf still wants, from the nearest place that has it.
std::optional<PlayerBot::Goal> PlayerBot::FetchGoal() {
    std::vector<ConsumableType> wanted;
    for (BaseStorage* input : Inputs(_container, _sceneLoaders)) {
        ConsumableType good = input->GetConsumableType();
        if (Wanted(good) > 0 && std::find(wanted.begin(), wanted.end(), good) == wanted.end()) {
            wanted.push_back(good);
        }
    }
    std::shuffle(wanted.begin(), wanted.end(), _random);
    for (ConsumableType good : wanted) {
        if (engine::Component* source = SourceOf(good)) {
            return Goal{source, good, false, Now()};
        }
    }
    return std::nullopt;
}

engine::Component* PlayerBot::SourceOf(ConsumableType good) {
    std::vector<engine::Component*> places;
    for (Storage* storage : Registered<Storage>(_container)) {
        if (storage->GetConsumableType() == good && !storage->IsEmpty()) {
            places.push_back(storage);
        }
    }
    for (BaseConsumableObject* source : ComponentsIn<BaseConsumableObject>(_scene)) {
        if (source->GetConsumableType() == good && source->GetGameObject().ActiveInHierarchy()) {
            places.push_back(source);
        }
    }
    auto nearest =
        std::min_element(places.begin(), places.end(), [this](engine::Component* a, engine::Component* b) {
            return Distance(*a) < Distance(*b);
        });
    return nearest == places.end() ? nullptr : *nearest;
}

bool PlayerBot::Met(const Goal& goal) const {
    if (_chase.Chases(goal.place)) {
        return !_chase.Target();
    }
    if (goal.place == _car.Bay()) {
        return _car.Wanted(goal.good) == 0 || CarriedOf(goal.good) == 0;
    }
    if (goal.step) {
        return MetQuestGoal(goal);
    }
    if (auto* place = dynamic_cast<BaseBuyPlace*>(goal.place)) {
        return !ForSale(*place);
    }
    if (dynamic_cast<Trashcan*>(goal.place)) {
        return _gatherer.Stack().IsEmpty();
    }
    if (auto* zone = dynamic_cast<ActivationZone*>(goal.place)) {
        return !ZoneRepairs::Lit(*zone);
    }
    if (auto* zone = dynamic_cast<BaseActivationZone*>(goal.place)) {
        return !zone->GetGameObject().ActiveInHierarchy();
    }
    if (goal.deliver) {
        auto* input = static_cast<BaseStorage*>(goal.place);
        return input->IsFull() || CarriedOf(goal.good) == 0 || Wanted(goal.good) == 0;
    }
    auto* storage = dynamic_cast<Storage*>(goal.place);
    if (storage && storage->IsEmpty()) {
        return true;
    }
    if (goal.good == ConsumableType::Money) {
        return false;
    }
    return _gatherer.Stack().IsFull() || CarriedOf(goal.good) >= Wanted(goal.good);
}

// A quest goal is over when the chain has moved on, or when its own errand is done: the place paid,
// the good handed over, a good fetched for the loader, or the pile full at the source pointed at.
bool PlayerBot::MetQuestGoal(const Goal& goal) const {
    if (QuestStep() != goal.step) {
        return true;
    }
    if (auto* place = dynamic_cast<BaseBuyPlace*>(goal.place)) {
        return !ForSale(*place);
    }
    if (goal.deliver) {
        return CarriedOf(goal.good) == 0 || static_cast<BaseStorage*>(goal.place)->IsFull();
    }
    if (&goal.place->GetTransform() == goal.step->PointerTarget()) {
        return dynamic_cast<BaseConsumableObject*>(goal.place) && _gatherer.Stack().IsFull();
    }
    auto* storage = dynamic_cast<Storage*>(goal.place);
    return (storage && storage->IsEmpty()) || _gatherer.Stack().IsFull() || CarriedOf(goal.good) > 0;
}

int PlayerBot::Wanted(ConsumableType good) const {
    int wanted = _tables.Wanted(good);
    for (const BaseStorage* input : Inputs(_container, _sceneLoaders)) {
        if (input->GetConsumableType() == good && input->GetGameObject().ActiveInHierarchy() &&
            !Blocked(*input)) {
            wanted += std::max(input->MaxCount() - input->Count(), 0);
        }
    }
    return wanted + _car.Wanted(good);
}

int PlayerBot::CarriedOf(ConsumableType good) const {
    return _gatherer.Stack().GetCountOf(good);
}

void PlayerBot::WalkTo(engine::Vector3 point) {
    const engine::Vector3 at = PlayerPosition();
    if (Now() >= _nextPlan) {
        _path.clear();
        auto& nav = _engine.Module<engine::NavWorld>();
        if (nav.CalculatePath(at, point, _path) == engine::NavPathStatus::Invalid || _path.empty()) {
            _path = {point};
        }
        _swaps.Avoid(_gatherer.Stack(), *_goal->place, at, _path, [&nav](engine::Vector3 corner) {
            engine::Vector3 hit;
            return nav.SamplePosition(corner, WALKABLE_SLACK, hit) &&
                   (Flat(hit) - Flat(corner)).Magnitude() < WALKABLE_SLACK;
        });
        _corner = 0;
        _nextPlan = Now() + REPLAN_SECONDS;
    }
    while (_corner + 1 < _path.size() && (Flat(_path[_corner]) - Flat(at)).Magnitude() < CORNER_RADIUS) {
        ++_corner;
    }
    engine::Vector3 toCorner = Flat(_path[_corner]) - Flat(at);
    bool last = _corner + 1 >= _path.size();
    if (last && toCorner.Magnitude() < STAND_RADIUS) {
        _driver.Release();
        return;
    }
    Steer(toCorner);
}

// The stick input whose steering points along `direction`.
void PlayerBot::Steer(engine::Vector3 direction) {
    const engine::Vector3 right = _mover.SteeringDirection({1, 0});
    const engine::Vector3 forward = _mover.SteeringDirection({0, 1});
    engine::Vector2 tilt{engine::Vector3::Dot(direction, right), engine::Vector3::Dot(direction, forward)};
    const float length = tilt.Magnitude();
    if (length < 1e-5f) {
        _driver.Release();
        return;
    }
    _driver.Tilt({tilt.x / length, tilt.y / length});
}

engine::Vector3 PlayerBot::PlayerPosition() const {
    return _mover.GetTransform().Position();
}

float PlayerBot::Now() const {
    return _engine.GetTime().GameTime();
}

float PlayerBot::Distance(const engine::Component& place) const {
    return (Flat(place.GetTransform().Position()) - Flat(PlayerPosition())).Magnitude();
}
