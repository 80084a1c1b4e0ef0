/*
 * Scales are recorded first, by AutoSetUp, and may then be set to zero by Awake. Each play makes a
 * new sequence for the building and its group, and starts a routine that fills it and then punches
 * the children on its own clock. The finish timer starts when that routine ends.
 */
#include "game/foundation/Animations/BuildAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>

void BuildAnimation::AutoSetUp() {
    if (!_origin) {
        // Without a group the building stands in for it, so its own children are the ones that
        // punch in turn.
        _origin = _building;
    }
    _origChildsScales.clear();
    if (_origin) {
        _origScale = _origin->LocalScale();
        for (engine::Transform* child : _origin->Children()) {
            _origChildsScales.push_back(child->LocalScale());
        }
    }
    if (_building) {
        _buildingScale = _building->LocalScale();
        // The punch is a scale to reach, not an amount to add: a scale of 2 with a strength of 1.2
        // grows to 2.4 and then returns to 2.
        _buildingPunchStrength = engine::Vector3::Scale(_buildingScale, _punchStrength);
    }
    _originPunchStrength = engine::Vector3::Scale(_origScale, _punchStrength);
    _origChildsPunchScales.clear();
    for (engine::Vector3 scale : _origChildsScales) {
        _origChildsPunchScales.push_back(engine::Vector3::Scale(scale, _punchStrength));
    }
}

// A play at creation starts before the wait and the finish timer exist: its first child waits a
// frame only, and it reports no finish.
void BuildAnimation::Awake() {
    BaseProceduralAnimation::Awake();
    if (_isZeroFromStart) {
        if (_building) {
            _building->SetLocalScale(engine::Vector3::Zero());
        }
        if (_origin) {
            _origin->SetLocalScale(engine::Vector3::Zero());
        }
    }
    _waiter = engine::WaitSeconds{_cooldownTime};
    MakeCoroutine();
    _invokeFinishEventTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { InvokeFinishEvent(); }, _waitInterval);
}

// Called from both Awake and SetUp, because a play at creation reaches SetUp before Awake gets to
// its own call.
void BuildAnimation::MakeCoroutine() {
    if (!_coroutine) {
        _coroutine =
            std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return GrowBuding(); });
    }
}

void BuildAnimation::SetUp() {
    BaseProceduralAnimation::SetUp();
    MakeCoroutine();
    _coroutine->Start();
}

void BuildAnimation::GrowBuildingAndOrigin() {
    engine::Sequence* sequence = CurrentSequence();
    if (!sequence) {
        return;
    }
    if (_building) {
        sequence->Append(engine::DOScale(*_building, _buildingPunchStrength, _growTime));
        sequence->Append(engine::DOScale(*_building, _buildingScale, _growTime));
    }
    if (_origin) {
        // Appended steps run in turn: with a grow time of 0.25 the group starts at 0.5 s and
        // settles at 1 s.
        sequence->Append(engine::DOScale(*_origin, _originPunchStrength, _growTime));
        sequence->Append(engine::DOScale(*_origin, _origScale, _growTime));
    }
}

engine::Routine BuildAnimation::GrowBuding() {
    // Read before the first wait, so a run begun ahead of the timer's creation keeps null to its
    // end.
    CoroutineWrapper::Timer* finishTimer = _invokeFinishEventTimer.get();
    GrowBuildingAndOrigin();
    std::vector<engine::Transform*> children =
        _origin ? _origin->Children() : std::vector<engine::Transform*>{};
    // Children added after the scales were recorded have none to return to.
    children.resize(std::min(children.size(), _origChildsScales.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The first child waits too: with a wait of 0.5 s, three children start at 0.5, 1 and 1.5
        // s.
        co_await _waiter;
        engine::Transform& child = *children[i];
        // The callback copies the scale and time, as it runs after this pass of the loop is over.
        engine::DOScale(child, _origChildsPunchScales[i], _growTime)
            .OnComplete([&child, scale = _origChildsScales[i], time = _growTime] {
                engine::DOScale(child, scale, time);
            });
    }
    if (finishTimer) {
        // Counts from the start of the last child's punch, not from its end.
        finishTimer->Start();
    }
}
