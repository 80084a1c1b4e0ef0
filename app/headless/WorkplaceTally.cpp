/*
 * Counts what happens in a level's rooms, toilets and desks and prints it as text. `Watch`
 * subscribes to their events, which raise the counters, and keeps pointers for reading the present
 * state later. `Update` has to run regularly while the level is played, because `OnMended` credits
 * a repair from the last picture `Update` took. `Lines` prints the counters and ends with
 * `StateLine`, which asks the rooms and toilets directly.
 */
#include "app/headless/WorkplaceTally.h"

#include "app/headless/SceneComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/TessaryOrderLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/composition/PlayerTriggerActivator.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/toilets/Toilet.h"

#include <algorithm>
#include <sstream>

namespace {

// A zone the player stands in when it fills up is the player's work, whoever else helped.
bool PlayerIn(const BaseActivationZone& zone) {
    return std::any_of(zone.Activators().begin(), zone.Activators().end(), [](const ITriggerActivator* who) {
        return dynamic_cast<const Tessary::Activator::PlayerTriggerActivator*>(who) != nullptr;
    });
}

} // namespace

// Resets first, so the flags, lists and counts filled below belong to this scene alone. The
// handlers keep `this`, so the tally must stay at the same address while those events can fire.
void WorkplaceTally::Watch(engine::Scene& scene) {
    *this = WorkplaceTally();
    for (auto* room : ComponentsIn<Tessary::Room::BaseRoom>(scene)) {
        _hasRooms = true;
        _rooms.push_back(room);
        for (ActivationZone* zone : room->ActivationZones()) {
            zone->EnabledActivationZoneEvent.Subscribe([this](BaseActivationZone&) { ++_lit; });
            zone->ActivatingEvent.Subscribe([this](BaseActivationZone& mended) { OnMended(mended); });
            _zones.push_back(zone);
        }
    }
    for (auto* toilet : ComponentsIn<Tessary::Toilet::Toilet>(scene)) {
        _hasToilets = true;
        _toilets.push_back(toilet);
        toilet->ExitedEvent.Subscribe([this](Tessary::Toilet::Toilet&, BaseMover&) { ++_visits; });
        toilet->ActivatedEvent.Subscribe([this](Tessary::Toilet::Toilet&) { ++_refills; });
    }
    for (auto* desk : ComponentsIn<TessaryOrderLoader>(scene)) {
        _hasDesks = true;
        desk->CompletedQuestEvent.Subscribe([this] { ++_served; });
        // The other kind of desk only stores the paper its visitors bring.
        if (!dynamic_cast<TessaryOrderLoaderWithPaper*>(desk) && desk->PaperStorage()) {
            desk->PaperStorage()->PushEvent.Subscribe([this] { ++_sheets; });
        }
    }
}

// Removing zones matters as much as adding them: a player who left before the zone filled up gets
// no credit.
void WorkplaceTally::Update() {
    for (const ActivationZone* zone : _zones) {
        if (PlayerIn(*zone)) {
            _playerIn.insert(zone);
        } else {
            _playerIn.erase(zone);
        }
    }
}

// Asks the remembered set, not the zone, whose activators are already gone. A zone not in the set
// counts for the repairer. The entry is then dropped, so the zone's next repair starts without it.
void WorkplaceTally::OnMended(BaseActivationZone& zone) {
    ++(_playerIn.count(&zone) > 0 ? _byPlayer : _byRepairer);
    _playerIn.erase(&zone);
}

std::string WorkplaceTally::Lines() const {
    std::ostringstream lines;
    if (_hasRooms) {
        lines << "zones lit: " << _lit << "\n"
              << "zones repaired by player: " << _byPlayer << "\n"
              << "zones repaired by repairer: " << _byRepairer << "\n";
    }
    if (_hasToilets) {
        lines << "toilet visits: " << _visits << "\n"
              << "toilet refills: " << _refills << "\n";
    }
    if (_hasDesks) {
        lines << "visitors served: " << _served << "\n"
              << "sheets made: " << _sheets << "\n";
    }
    lines << StateLine();
    return lines.str();
}

// Empty when there are neither rooms nor toilets, even if the level has desks. With only one of
// the two kinds, both labels are still printed and the other's list stays blank.
std::string WorkplaceTally::StateLine() const {
    if (_rooms.empty() && _toilets.empty()) {
        return "";
    }
    std::ostringstream line;
    line << "workplace now: lit zones ";
    for (std::size_t r = 0; r < _rooms.size(); ++r) {
        // A room with nothing lit prints "-", so each room keeps its place between the bars.
        const std::vector<int> lit = _rooms[r]->ActivatorsZoneIndexes();
        line << (r > 0 ? "|" : "") << (lit.empty() ? "-" : "");
        for (std::size_t z = 0; z < lit.size(); ++z) {
            line << (z > 0 ? "," : "") << lit[z];
        }
    }
    line << ", toilet visits ";
    for (std::size_t t = 0; t < _toilets.size(); ++t) {
        line << (t > 0 ? "|" : "");
        if (_toilets[t]->IsActivated()) {
            line << _toilets[t]->VisitedCount();
        } else {
            line << "used up";
        }
    }
    line << "\n";
    return line.str();
}
