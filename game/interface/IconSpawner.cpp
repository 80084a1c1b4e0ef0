/*
 * Turns a reward amount into a burst of pooled icons that scatter from a start point and then fly
 * to the counter. Spawn adds the icons to _expected at once, Fly launches them a frame later, and
 * Launch gives each one a Flight record and its own Land routine. Those records hold the routine
 * and tween handles that Cancel needs to stop an icon midway. A flight ends in Finish when it
 * lands or in Cancel when it is cut short, and both hand the icon back to its pool. The deriving
 * class must have called SetFactory before the first launch.
 */
#include "game/interface/IconSpawner.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A direction on the screen plane drawn from a point on the unit sphere; zero when the point lies
// (nearly) on the depth axis.
engine::Vector3 ScreenDirection(engine::Random& random) {
    const engine::Vector3 point = random.OnUnitSphere();
    const engine::Vector3 flat{point.x, point.y, 0};
    const float length = flat.Magnitude();
    // Dividing by a length near zero would blow up, hence the threshold. A point (0.6, 0, 0.8) has
    // a flat length of 0.6 and gives the direction (1, 0, 0).
    return length > 1e-5f ? flat / length : engine::Vector3{};
}

} // namespace

int IconSpawner::IconCount(float amount, int maxAmount) {
    // Written as a negated test so that NaN, which fails every comparison, is caught along with
    // negative amounts.
    if (!(amount >= 0)) {
        return 0;
    }
    const float rounded = std::nearbyint(amount);
    // The limit is compared in float, before the cast, so a huge amount never reaches a conversion
    // that int cannot hold. With a limit of 10, 2.5 gives 2, 3.5 gives 4 and 50 gives 10.
    return rounded >= static_cast<float>(maxAmount) ? maxAmount : static_cast<int>(rounded);
}

int IconSpawner::Spawn(int value, const engine::Transform* startPos) {
    const int count = IconCount(static_cast<float>(value), _maxAmount);
    if (count <= 0 || !GetGameObject().ActiveInHierarchy()) {
        return 0;
    }
    // Counted before any icon exists, so a Cancel during the frame Fly waits still reports them.
    // The start position is read now and passed by value, so startPos is not needed afterwards.
    _expected += count;
    StartRoutine(Fly(count, StartOf(startPos)));
    return count;
}

void IconSpawner::Cancel() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The list is emptied before the loop, so code reached from these calls finds no flight to
    // cancel twice. Both tweens are killed before the icon goes back, or they could still move it
    // after the pool has handed it out again.
    for (Flight& flight : std::exchange(_flights, {})) {
        flight.routine.Stop();
        tweens.Kill(flight.scatter);
        tweens.Kill(flight.fly);
        flight.icon->ReturnToPool();
    }
    // Zeroed before the event is raised: a listener sees nothing expected, and a second Cancel
    // stays silent.
    if (std::exchange(_expected, 0) > 0) {
        CancelledFlyEvent();
    }
}

std::optional<FieldFault> IconSpawner::Validate() const {
    if (_maxAmount < 1) {
        return FieldFault{"_maxAmount", "must be at least 1: a reward is shared among that many icons"};
    }
    // _starsPos may stay empty, because StartOf then falls back to the spawner's own position.
    return FirstEmpty({{"_starsParent", _starsParent}, {"_starsTarget", _starsTarget}});
}

// A reward given from nowhere in particular comes out of the spawn point, or the spawner itself.
engine::Vector3 IconSpawner::StartOf(const engine::Transform* startPos) const {
    const engine::Transform* from = startPos ? startPos : _starsPos;
    return (from ? *from : GetTransform()).Position();
}

engine::Routine IconSpawner::Fly(int count, engine::Vector3 from) {
    co_await engine::NextFrame{};
    for (int i = 0; i < count; ++i) {
        Launch(from);
    }
}

void IconSpawner::Launch(engine::Vector3 from) {
    engine::Random& random = GetEngine().GetRandom();
    const engine::Vector3 direction = ScreenDirection(random);
    const float time = random.Range(MIN_FLY_TIME, MAX_FLY_TIME);
    const float scatter = random.Range(-SCATTER, SCATTER);
    FlyingIcon& icon = _create();
    engine::Transform& transform = icon.GetTransform();
    transform.SetParent(_starsParent);
    transform.SetPosition(from);
    if (_withUnitScale) {
        transform.SetLocalScale(engine::Vector3::One());
    }
    transform.SetLocalEulerAngles({0, 0, static_cast<float>(random.Range(-90, 90))});
    // Each axis is divided by its own reference size. With a scatter of 90, direction (1, 0) moves
    // the icon 90 / 1280, about 0.07, and direction (0, 1) moves it 90 / 720 = 0.125.
    const engine::Vector3 offset{direction.x * scatter / REFERENCE_WIDTH,
                                 direction.y * scatter / REFERENCE_HEIGHT, 0};
    Flight& flight = _flights.emplace_back();
    flight.icon = &icon;
    flight.scatter = engine::DOMove(transform, from + offset, SCATTER_TIME).Handle();
    flight.routine = StartRoutine(Land(icon, time));
}

engine::Routine IconSpawner::Land(FlyingIcon& icon, float time) {
    co_await engine::WaitSeconds{SCATTER_TIME};
    // Looked up again after the wait, because other launches and landings move the elements of
    // _flights and a pointer kept from before could dangle. The counter's position is also read
    // only now, at the start of the flight.
    if (Flight* flight = FlightOf(icon)) {
        flight->fly = engine::DOMove(icon.GetTransform(), _starsTarget->GetTransform().Position(), time)
                          .SetEase(engine::Ease::InBack)
                          .Handle();
    }
    co_await engine::WaitSeconds{time};
    Finish(icon);
}

void IconSpawner::Finish(FlyingIcon& icon) {
    // The record and the count go first, so a listener of FinishedFlyEvent sees this icon as
    // landed, and a Cancel from there cannot return it a second time.
    std::erase_if(_flights, [&icon](const Flight& flight) { return flight.icon == &icon; });
    --_expected;
    Pulse();
    FinishedFlyEvent();
    icon.ReturnToPool();
}

IconSpawner::Flight* IconSpawner::FlightOf(const FlyingIcon& icon) {
    auto found = std::find_if(_flights.begin(), _flights.end(),
                              [&icon](const Flight& flight) { return flight.icon == &icon; });
    return found != _flights.end() ? &*found : nullptr;
}

// Landings closer together than one pulse make a single pulse. The punch is a share of the
// counter's own size, since a screen element's scale is its size.
void IconSpawner::Pulse() {
    if (_isMoneyBlinking) {
        return;
    }
    _isMoneyBlinking = true;
    engine::Transform& target = _starsTarget->GetTransform();
    engine::DOPunchScale(target, engine::Vector3::Scale(_blinkStrength, target.LocalScale()), PULSE_TIME, 1,
                         0)
        .OnComplete([this] { _isMoneyBlinking = false; });
}
