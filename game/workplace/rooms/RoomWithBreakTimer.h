#pragma once

#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/workplace/rooms/BaseRoomWithIndicators.h"

#include "game/progression/bonus/BaseBonus.h"
#include <memory>
#include <optional>
#include <vector>

namespace Tessary::Room {

// A room whose break zones light up at random: each zone has a repeating timer whose period is drawn
// once around its mean `_timeToBreakOnGrade[i]`. Only zones in the available list may break: zone 0
// from the start, zones up to the grade's level after a grade. A repaired zone may break again
// `_timeToBreak` seconds after its repair. Nothing breaks while one of `_bonuses` runs; their end
// starts every break timer afresh.
class RoomWithBreakTimer : public BaseRoomWithIndicators {
  public:
    // A drawn period this short or shorter would restart inside its own start.
    static constexpr float MIN_BREAK_PERIOD = 0.1f;

    bool IsBonusable() const override;
    // At least one zone, and a mean break period for each.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void Grade(const Grade::GradeItem& item) override;
    // Period means of `time` times `modifier` to the power of the zone index.
    void GradeTime(float time, float modifier);

    const std::vector<float>& TimeToBreakOnGrade() const { return _timeToBreakOnGrade; }
    float TimeToBreak() const { return _timeToBreak; }
    const std::vector<int>& AvailableZones() const { return _avaialbleZones; }
    // The period drawn for the zone's timer.
    float BreakPeriod(int zone) const { return _breakPeriods.at(static_cast<std::size_t>(zone)); }
    bool BreakTimerRuns(int zone) const {
        return _breakTimers.at(static_cast<std::size_t>(zone))->IsProcessing();
    }
    void AddBonus(BaseBonus& bonus) { _bonuses.push_back(&bonus); }
    void Break();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseRoomWithIndicators>();
        t.Field("_timeToBreak", &RoomWithBreakTimer::_timeToBreak)
            .Field("_bonuses", &RoomWithBreakTimer::_bonuses)
            .Field("_timeToBreakOnGrade", &RoomWithBreakTimer::_timeToBreakOnGrade)
            .Field("_timeToBreakDelta", &RoomWithBreakTimer::_timeToBreakDelta);
    }

  private:
    bool AnyBonusInProgress() const;
    void MakeBreakTimer(std::size_t zone);
    void ListenToBonuses(bool prepare);
    void OnBonusPrepare(BaseBonus&);
    void OnBonusFinish(BaseBonus&);
    void OnZoneRepaired(BaseActivationZone& zone);
    void AddAvailable(int zone);

    float _timeToBreak = 20;
    std::vector<BaseBonus*> _bonuses;
    std::vector<float> _timeToBreakOnGrade;
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _breakTimers;
    std::vector<float> _breakPeriods;
    std::vector<int> _avaialbleZones;
    float _timeToBreakDelta = 5;
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _repairTimers;
};

} // namespace Tessary::Room
