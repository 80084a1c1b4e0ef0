/*
 * Ties a room's machines to its worker and its break zones, and keeps the list of lit zones on
 * file. Awake loads and relights the zones before it subscribes, and Start brings the machines to
 * a stop. From then on events decide: a lit zone or an absent worker blocks and stops the
 * machines, and a repair, an arrival or a waking unblocks them once no zone is lit and the worker
 * is there. SuccesStop and SuccessStartWork are virtual, so a derived room can add to each change.
 */
#include "game/workplace/rooms/BaseRoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/workers/Worker.h"

#include <algorithm>
#include <set>

namespace Tessary::Room {

// A parent with id 42 gives "42Workplace"; a room without a parent falls back to its own id.
std::string BaseRoom::SavePathOf(const engine::GameObject& room) {
    const engine::Transform* parent = room.GetTransform().Parent();
    const engine::GameObject& owner = parent ? parent->GetGameObject() : room;
    return std::to_string(owner.InstanceId()) + SAVE_SUFFIX;
}

std::vector<int> BaseRoom::ActivatorsZoneIndexes() const {
    return _roomData._activatorsZoneIndexes.value_or(std::vector<int>{});
}

bool BaseRoom::AnyZoneLit() const {
    return std::any_of(_activationZones.begin(), _activationZones.end(),
                       [](const ActivationZone* zone) { return zone->GetGameObject().ActiveInHierarchy(); });
}

void BaseRoom::Awake() {
    _savePath = SavePathOf(GetGameObject());
    LoadLitZones();
    Subscribe();
}

// Zones lit from the file come before the room listens, so that they are not saved again. The file is
// outside input: an index that names no zone, or one named before, is left out.
void BaseRoom::LoadLitZones() {
    RoomData saved;
    if (!SaveSystem::Saver::Load(_savePath, saved)) {
        _roomData._activatorsZoneIndexes = std::vector<int>{};
        Save();
        return;
    }
    std::vector<int> kept;
    std::set<int> seen;
    for (int index : saved._activatorsZoneIndexes.value_or(std::vector<int>{})) {
        // With three zones, a saved {2, 0, 2, 7} keeps {2, 0}: the second 2 is already in seen and
        // 7 is out of range. The range is tested first, so seen holds valid indexes only.
        if (index < 0 || index >= static_cast<int>(_activationZones.size()) || !seen.insert(index).second) {
            GetEngine().GetLog().Warning("room '" + GetGameObject().Name() + "': saved zone " +
                                         std::to_string(index) +
                                         " skipped, it names no zone or one lit before");
            continue;
        }
        kept.push_back(index);
        _activationZones[static_cast<std::size_t>(index)]->Enable();
    }
    _roomData._activatorsZoneIndexes = kept;
}

void BaseRoom::Subscribe() {
    for (ActivationZone* zone : _activationZones) {
        zone->EnabledActivationZoneEvent.Subscribe(this, &BaseRoom::OnEnableZone);
        zone->ActivatingEvent.Subscribe(this, &BaseRoom::OnActivateZone);
    }
    for (MoneyFabric* fabric : _fabrics) {
        fabric->StopedEvent.Subscribe(this, &BaseRoom::OnStopingFabric);
        fabric->ActivatedEvent.Subscribe(this, &BaseRoom::OnActivatingFabric);
    }
    // A room may have no worker; _workerOnPlace then stays true.
    if (_worker) {
        _worker->WentToiletEvent.Subscribe(this, &BaseRoom::OnWentToToilet);
        _worker->ArrivedOnWorkEvent.Subscribe(this, &BaseRoom::OnArrivedOnWork);
        _worker->SleepedEvent.Subscribe(this, &BaseRoom::OnSleep);
        _worker->WokedEvent.Subscribe(this, &BaseRoom::OnStartnWork);
    }
}

void BaseRoom::Start() {
    if (AnyZoneLit()) {
        BlockAll(true);
    }
    // Called whether or not a zone is lit, so the machines begin from a standstill and a derived
    // room can show its break state from the start.
    SuccesStop();
}

void BaseRoom::Grade(const Grade::GradeItem& item) {
    for (MoneyFabric* fabric : _fabrics) {
        fabric->Grade(item);
    }
}

void BaseRoom::OnWentToToilet() {
    _workerOnPlace = false;
    BlockAll(true);
    SuccesStop();
}

void BaseRoom::OnSleep() {
    OnWentToToilet();
}

void BaseRoom::OnArrivedOnWork() {
    _workerOnPlace = true;
    if (AnyZoneLit()) {
        BlockAll(true);
        return;
    }
    BlockAll(false);
    // SuccessStartWork is not called directly: a machine that reports its activation leads to
    // OnActivatingFabric, which calls it and so lets a derived room update what it shows.
    StartWorkable();
}

// A worker woken with nothing lit starts its machines again: a sleep that ended without coffee
// would otherwise leave them stopped while the worker sits at work.
void BaseRoom::OnStartnWork() {
    _workerOnPlace = true;
    const bool lit = AnyZoneLit();
    BlockAll(lit);
    if (!lit) {
        StartWorkable();
    }
}

void BaseRoom::OnActivatingFabric() {
    // One active machine is enough to start the others, but only with the worker in place and
    // nothing lit.
    if (AnyFabricActive() && !AnyZoneLit() && _workerOnPlace) {
        SuccessStartWork();
    }
}

void BaseRoom::OnStopingFabric() {
    // A single machine that stops leaves the rest running; the room stops with the last one.
    if (!AnyFabricActive()) {
        SuccesStop();
    }
}

void BaseRoom::OnEnableZone(BaseActivationZone& zone) {
    std::vector<int> indexes = ActivatorsZoneIndexes();
    indexes.push_back(IndexOf(zone));
    _roomData._activatorsZoneIndexes = indexes;
    Save();
    if (AnyZoneLit()) {
        BlockAll(true);
        SuccesStop();
    }
}

void BaseRoom::OnActivateZone(BaseActivationZone& zone) {
    // From {2, 0}, the repair of zone 2 leaves {0}; the list is saved even when the machines have
    // to stay blocked.
    std::vector<int> indexes = ActivatorsZoneIndexes();
    auto found = std::find(indexes.begin(), indexes.end(), IndexOf(zone));
    if (found != indexes.end()) {
        indexes.erase(found);
    }
    _roomData._activatorsZoneIndexes = indexes;
    Save();
    if (AnyZoneLit() || !_workerOnPlace) {
        return;
    }
    BlockAll(false);
    // The block is already lifted, but the start waits until every machine has something to work
    // on; otherwise a later activation can bring the room to work through OnActivatingFabric.
    if (AllFabricsWorkable()) {
        SuccessStartWork();
    }
}

void BaseRoom::SuccesStop() {
    for (MoneyFabric* fabric : _fabrics) {
        fabric->ForceStop();
    }
}

void BaseRoom::SuccessStartWork() {
    StartWorkable();
}

// Only machines with something to work on are started, and a start they report back is not answered
// with another round: an empty machine raises its start, stops and reports its activation in turn.
void BaseRoom::StartWorkable() {
    if (_starting) {
        return;
    }
    _starting = true;
    for (MoneyFabric* fabric : _fabrics) {
        if (fabric->IsWorkable()) {
            fabric->StartProduce();
        }
    }
    _starting = false;
}

int BaseRoom::IndexOf(const BaseActivationZone& zone) const {
    for (std::size_t i = 0; i < _activationZones.size(); ++i) {
        if (_activationZones[i] == &zone) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BaseRoom::BlockAll(bool blocked) {
    for (MoneyFabric* fabric : _fabrics) {
        fabric->SetIsBlocked(blocked);
    }
}

bool BaseRoom::AnyFabricActive() const {
    return std::any_of(_fabrics.begin(), _fabrics.end(), [](const MoneyFabric* f) { return f->IsActive(); });
}

// A room without machines passes this test, while AnyFabricActive is false for it.
bool BaseRoom::AllFabricsWorkable() const {
    return std::all_of(_fabrics.begin(), _fabrics.end(),
                       [](const MoneyFabric* f) { return f->IsWorkable(); });
}

void BaseRoom::Save() const {
    SaveSystem::Saver::SaveAsync(_roomData, _savePath);
}

} // namespace Tessary::Room
