/*
 * Steers the running scene's player and counts what is gathered, made, moved and earned meanwhile.
 * Begin sets up a fixed script; FollowLevel drops whatever steered before and, for a playable
 * level, builds a bot and hooks the counters to the new scene. Drive then runs once per frame,
 * reading the tallies before the stick is set. Event handlers capture this object, so it must stay
 * at its address while a scene it subscribed to can still fire them. The reports only read this
 * state and return nothing when there is no player to report on.
 */
#include "app/headless/ScriptedWalk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/AdMediation.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/BaseGatherer.h"
#include "game/goods/gatherers/GathererObjectsStack.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/PlayerMover.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/staff/BaseWorkerAI.h"

#include <map>
#include <sstream>
#include <stdexcept>

ScriptedWalk::ScriptedWalk(engine::Engine& game, std::uint32_t seed)
    : _game(game), _loads(game.Scenes()), _seeds(seed) {
}

void ScriptedWalk::Begin(engine::Scene& scene) {
    // The script must exist before CountGathered runs, because Gatherer() finds the player through
    // it.
    _script.emplace(scene);
    // Drive hands the script the time since this moment: begun at 12.5 s, a frame at 14 s is
    // second 1.5 of the pattern.
    _startTime = _game.GetTime().GameTime();
    CountGathered();
}

void ScriptedWalk::CountGathered() {
    _gathered = 0;
    if (BaseGatherer* gatherer = Gatherer()) {
        gatherer->Stack().SuccessPushEvent.Subscribe([this](BaseCarriedObject&) { ++_gathered; });
    }
}

void ScriptedWalk::FollowLevel() {
    if (!_loads.Changed()) {
        return;
    }
    // Both are dropped before the level is checked, so on the early return below Walking() is
    // false and Drive moves nobody.
    _script.reset();
    _bot.reset();
    // The customers watched went with the scene; the one in between levels has none.
    _customers = CustomerTally();
    _workplace = WorkplaceTally();
    engine::Scene* active = _game.Scenes().ActiveScene();
    if (!active || active->BuildIndex() <= 0) {
        return;
    }
    try {
        // The seed is drawn before the constructor can throw, so a level that cannot be played
        // still uses one up. When the constructor throws, _bot stays empty and none of the
        // counters below are hooked up.
        _bot.emplace(_game, *active, static_cast<std::uint32_t>(_seeds()));
        if (_staysInLevels) {
            _bot->StayInLevel();
        }
        CountGathered();
        CountMade(*active);
        CountStaffMoves(*active);
        _customers.Watch(*active);
        _workplace.Watch(*active);
    } catch (const std::runtime_error& e) {
        _game.GetLog().Warning(std::string("the level is not played: ") + e.what());
    }
}

void ScriptedWalk::CountMade(engine::Scene& scene) {
    _made.clear();
    _moneyCollected = 0;
    // Without a previous reading, the level's first one is a baseline and not income: 500 and then
    // 520 counts as 20.
    _lastWallet.reset();
    for (const auto& object : scene.Objects()) {
        for (BaseFabric* machine : object->GetComponents<BaseFabric>()) {
            if (!machine->OutputStorage()) {
                continue;
            }
            ConsumableType good = machine->OutputStorage()->GetConsumableType();
            // Lists the good at zero before anything is made; machines of the same good share one
            // count.
            _made.try_emplace(good, 0);
            machine->AfterProduceEvent.Subscribe([this, good](engine::Transform&) { ++_made[good]; });
        }
    }
}

// Hired staff stand in the level from its start, switched off until hired.
void ScriptedWalk::CountStaffMoves(engine::Scene& scene) {
    _staffMoves = 0;
    for (const auto& object : scene.Objects()) {
        for (BaseWorkerAI* worker : object->GetComponents<BaseWorkerAI>()) {
            worker->Gatherer().Stack().SuccessPushEvent.Subscribe(
                [this](BaseCarriedObject&) { ++_staffMoves; });
        }
    }
}

std::optional<std::string> ScriptedWalk::StaffAndUpgrades() const {
    if (!_bot) {
        return std::nullopt;
    }
    return "upgrades bought: " + std::to_string(_bot->UpgradesBought()) +
           "\nstaff hired: " + std::to_string(_bot->StaffHired()) +
           "\ngoods moved by staff: " + std::to_string(_staffMoves) + "\n";
}

std::optional<std::string> ScriptedWalk::BonusesAndAdverts() const {
    if (!_bot) {
        return std::nullopt;
    }
    const auto* ads = _game.FindModule<engine::AdMediation>();
    // Without the advert module the count is reported as zero.
    const int shown =
        ads ? ads->Displays(engine::AdFormat::Rewarded) + ads->Displays(engine::AdFormat::Interstitial) : 0;
    return "bonuses taken: " + std::to_string(_bot->Bonuses().Taken()) +
           "\nbonus effects ended: " + std::to_string(_bot->Bonuses().Ended()) +
           "\nadverts shown: " + std::to_string(shown) + "\n" + _bot->Coffee().Line();
}

// Coins are all the wallet gains from: its rises between frames are what was collected.
void ScriptedWalk::CountCollected() {
    auto* wallet = dynamic_cast<PlayerGatherer*>(Gatherer());
    if (!wallet) {
        return;
    }
    const auto now = static_cast<long long>(static_cast<int>(wallet->Money()));
    // A fall only moves the baseline: readings of 100, 130, 90 and 110 add 30 and 20, so 50 is
    // collected.
    if (_lastWallet && now > *_lastWallet) {
        _moneyCollected += now - *_lastWallet;
    }
    _lastWallet = now;
}

std::optional<std::string> ScriptedWalk::Wallet() const {
    auto* wallet = dynamic_cast<PlayerGatherer*>(Gatherer());
    return wallet ? std::optional(wallet->Money().Value().get_str()) : std::nullopt;
}

void ScriptedWalk::Drive() {
    CountCollected();
    _customers.Update(_game.GetTime().GameTime());
    _workplace.Update();
    if (_script) {
        _script->Drive(_game.GetTime().GameTime() - _startTime);
    } else if (_bot) {
        _bot->Drive();
    }
}

std::optional<engine::Vector3> ScriptedWalk::PlayerPosition() const {
    if (_bot) {
        return _bot->PlayerPosition();
    }
    return _script ? std::optional(_script->PlayerPosition()) : std::nullopt;
}

// Null when nobody is steered or the script's player carries no gatherer, so callers check before
// use.
BaseGatherer* ScriptedWalk::Gatherer() const {
    if (_bot) {
        return &_bot->Gatherer();
    }
    return _script ? _script->Player().GetGameObject().GetComponent<BaseGatherer>() : nullptr;
}

std::optional<std::string> ScriptedWalk::Carried() const {
    BaseGatherer* gatherer = Gatherer();
    if (!gatherer) {
        return std::nullopt;
    }
    const GathererObjectsStack& pile = gatherer->Stack();
    // The map merges objects of the same name and lists them alphabetically.
    std::map<std::string, int> byGood;
    for (const BaseCarriedObject* carried : pile.ConsumableObjects()) {
        ++byGood[carried->GetGameObject().Name()];
    }
    std::ostringstream text;
    text << pile.Count() << " of " << pile.MaxSize();
    // The first entry opens the bracket and later ones follow a comma; an empty pile prints just
    // "0 of 8", without brackets.
    const char* separator = " (";
    for (const auto& [good, count] : byGood) {
        text << separator << good << " " << count;
        separator = ", ";
    }
    text << (byGood.empty() ? "" : ")");
    return text.str();
}
