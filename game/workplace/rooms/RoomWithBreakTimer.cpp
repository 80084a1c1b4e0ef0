/*
 * Lights the room's zones at random intervals and makes them breakable again after a repair. Each
 * zone has a timer that calls Break, which lights a random zone from _avaialbleZones and takes it
 * off that list; OnZoneRepaired puts it back after a wait. A bonus in progress stops the break
 * timers until no bonus runs. Grade decides how many zones may break and GradeTime how often.
 * Awake must come first, since Grade and the repair waits index the timers it makes.
 */
#include "game/workplace/rooms/RoomWithBreakTimer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/progression/bonus/BaseBonus.h"

#include <algorithm>
#include <cmath>

namespace Tessary::Room {

namespace {

// Only the first input counts, and a machine without inputs or without a storage there counts as
// empty, which keeps the room from being bonusable.
bool FirstInputEmpty(const MoneyFabric& fabric) {
    const auto& inputs = fabric.InputStorageInfos();
    const BaseStorage* first = inputs.empty() ? nullptr : inputs.front().InputStorage();
    return !first || first->IsEmpty();
}

} // namespace

bool RoomWithBreakTimer::IsBonusable() const {
    return WorkerOnPlace() && !AnyBonusInProgress() &&
           std::none_of(Fabrics().begin(), Fabrics().end(),
                        [](const MoneyFabric* fabric) { return FirstInputEmpty(*fabric); });
}

std::optional<FieldFault> RoomWithBreakTimer::Validate() const {
    if (ActivationZones().empty()) {
        return FieldFault{"_activationZones", "is empty: a timed room breaks its zones"};
    }
    if (_timeToBreakOnGrade.size() != ActivationZones().size()) {
        return FieldFault{"_timeToBreakOnGrade", "needs one mean break period per zone"};
    }
    return std::nullopt;
}

void RoomWithBreakTimer::Awake() {
    BaseRoomWithIndicators::Awake();
    _avaialbleZones = {0};
    _breakTimers.resize(ActivationZones().size());
    _breakPeriods.resize(ActivationZones().size());
    // Every zone gets a timer now, but only the first zone is listed and started; Grade brings in
    // the others.
    for (std::size_t i = 0; i < ActivationZones().size(); ++i) {
        MakeBreakTimer(i);
    }
    if (!_breakTimers.empty()) {
        _breakTimers.front()->Start();
    }
    ListenToBonuses(true);
}

void RoomWithBreakTimer::MakeBreakTimer(std::size_t zone) {
    const float mean = zone < _timeToBreakOnGrade.size() ? _timeToBreakOnGrade[zone] : _timeToBreak;
    // A mean of 60 with a delta of 10 draws between 50 and 70; MIN_BREAK_PERIOD is the floor when
    // the delta is large for the mean.
    const float drawn = GetEngine().GetRandom().Range(mean - _timeToBreakDelta, mean + _timeToBreakDelta);
    _breakPeriods[zone] = std::max(drawn, MIN_BREAK_PERIOD);
    if (_breakTimers[zone]) {
        _breakTimers[zone]->Stop();
    }
    _breakTimers[zone] = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Break(); }, _breakPeriods[zone], true);
}

bool RoomWithBreakTimer::AnyBonusInProgress() const {
    return std::any_of(_bonuses.begin(), _bonuses.end(),
                       [](const BaseBonus* b) { return b && b->InProgress(); });
}

void RoomWithBreakTimer::ListenToBonuses(bool prepare) {
    for (BaseBonus* bonus : _bonuses) {
        if (!bonus) {
            continue;
        }
        // Dropping both listeners first leaves the room with one of the two events at a time,
        // however often this is called.
        bonus->PrepareEvent.Unsubscribe(this, &RoomWithBreakTimer::OnBonusPrepare);
        bonus->FinishEvent.Unsubscribe(this, &RoomWithBreakTimer::OnBonusFinish);
        if (prepare) {
            bonus->PrepareEvent.Subscribe(this, &RoomWithBreakTimer::OnBonusPrepare);
        } else {
            bonus->FinishEvent.Subscribe(this, &RoomWithBreakTimer::OnBonusFinish);
        }
    }
}

void RoomWithBreakTimer::OnBonusPrepare(BaseBonus&) {
    if (!AnyBonusInProgress()) {
        return;
    }
    ListenToBonuses(false);
    for (auto& timer : _breakTimers) {
        timer->Stop();
    }
}

// Every timer restarts, those of zones not unlocked yet too: their breaks pick available zones only.
void RoomWithBreakTimer::OnBonusFinish(BaseBonus&) {
    if (AnyBonusInProgress()) {
        // Bonuses can overlap: the first to finish changes nothing while another is still in
        // progress.
        return;
    }
    ListenToBonuses(true);
    for (auto& timer : _breakTimers) {
        timer->Start();
    }
}

void RoomWithBreakTimer::Break() {
    // A bonus does not stop the waits after a repair, and such a wait may start a break timer
    // during one, so the bonus is checked here too.
    if (AnyBonusInProgress() || _avaialbleZones.empty()) {
        return;
    }
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(_avaialbleZones.size()));
    const int zoneIndex = _avaialbleZones[static_cast<std::size_t>(pick)];
    ActivationZone& zone = *ActivationZones()[static_cast<std::size_t>(zoneIndex)];
    if (zone.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    zone.Enable();
    if (!zone.ActivatingEvent.Contains(this, &RoomWithBreakTimer::OnZoneRepaired)) {
        zone.ActivatingEvent.Subscribe(this, &RoomWithBreakTimer::OnZoneRepaired);
    }
    _avaialbleZones.erase(std::find(_avaialbleZones.begin(), _avaialbleZones.end(), zoneIndex));
    // The timer stopped is the picked zone's, not the one that fired: with {0, 1, 2} available,
    // timer 0 may light zone 1, which leaves {0, 2} and timer 1 stopped.
    _breakTimers[static_cast<std::size_t>(zoneIndex)]->Stop();
}

// The zone may break again a while after its repair; one wait both lists it and restarts its timer.
void RoomWithBreakTimer::OnZoneRepaired(BaseActivationZone& zone) {
    const int zoneIndex = IndexOf(zone);
    if (zoneIndex < 0) {
        return;
    }
    // Finished waits are cleared at the next repair and not in their own callback, where erasing
    // one would destroy the timer still running it.
    std::erase_if(_repairTimers, [](const auto& timer) { return !timer->IsProcessing(); });
    auto timer = std::make_unique<CoroutineWrapper::Timer>(
        this,
        [this, zoneIndex] {
            AddAvailable(zoneIndex);
            _breakTimers[static_cast<std::size_t>(zoneIndex)]->Start();
        },
        _timeToBreak);
    timer->Start();
    _repairTimers.push_back(std::move(timer));
}

// Grade may have listed the zone during its wait; a second entry would raise its odds, and Break
// erases only one.
void RoomWithBreakTimer::AddAvailable(int zone) {
    if (std::find(_avaialbleZones.begin(), _avaialbleZones.end(), zone) == _avaialbleZones.end()) {
        _avaialbleZones.push_back(zone);
    }
}

void RoomWithBreakTimer::Grade(const Grade::GradeItem& item) {
    const int zones = static_cast<int>(ActivationZones().size());
    if (zones == 0) {
        return;
    }
    // With three zones, level 5 becomes 2 and lists zones 0, 1 and 2; a level below 0 still lists
    // zone 0.
    const int level = std::clamp(item.Level(), 0, zones - 1);
    _avaialbleZones.clear();
    for (int i = 0; i <= level; ++i) {
        _avaialbleZones.push_back(i);
        _breakTimers[static_cast<std::size_t>(i)]->Start();
    }
    if (static_cast<std::size_t>(level) < _timeToBreakOnGrade.size()) {
        _timeToBreak = _timeToBreakOnGrade[static_cast<std::size_t>(level)];
    }
}

void RoomWithBreakTimer::GradeTime(float time, float modifier) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    _timeToBreakOnGrade.resize(ActivationZones().size());
    for (std::size_t i = 0; i < ActivationZones().size(); ++i) {
        // With time 60 and modifier 0.5, three zones get means of 60, 30 and 15; each is written
        // before MakeBreakTimer reads it.
        _timeToBreakOnGrade[i] = std::pow(modifier, static_cast<float>(i)) * time;
        MakeBreakTimer(i);
    }
    if (!_breakTimers.empty()) {
        _breakTimers.front()->Start();
    }
}

} // namespace Tessary::Room
