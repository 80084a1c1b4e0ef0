#include "app/headless/ScriptedWalk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/goods/BaseGatherer.h"
#include "game/goods/GathererObjectsStack.h"
#include "game/goods/PlayerMover.h"

#include <map>
#include <sstream>
#include <stdexcept>

ScriptedWalk::ScriptedWalk(engine::Engine& game) : _game(game), _loads(game.Scenes()) {
}

void ScriptedWalk::Begin(engine::Scene& scene) {
    _script.emplace(scene);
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
    _script.reset();
    _bot.reset();
    engine::Scene* active = _game.Scenes().ActiveScene();
    if (!active || active->BuildIndex() <= 0) {
        return;
    }
    try {
        auto seed = static_cast<std::uint32_t>(_game.GetRandom().Range(0, 1 << 30));
        _bot.emplace(_game, *active, seed);
        CountGathered();
    } catch (const std::runtime_error& e) {
        _game.GetLog().Warning(std::string("the level is not played: ") + e.what());
    }
}

void ScriptedWalk::Drive() {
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
    std::map<std::string, int> byGood;
    for (const BaseCarriedObject* carried : pile.ConsumableObjects()) {
        ++byGood[carried->GetGameObject().Name()];
    }
    std::ostringstream text;
    text << pile.Count() << " of " << pile.MaxSize();
    const char* separator = " (";
    for (const auto& [good, count] : byGood) {
        text << separator << good << " " << count;
        separator = ", ";
    }
    text << (byGood.empty() ? "" : ")");
    return text.str();
}
