/*
 * Flies one coin per routine to the pile's start point. The outward leg is left to three tween
 * sequences for position, scale and turn, all begun after the same random delay, while the routine
 * counts frames until they are due to end. The homeward leg is moved by hand, and the coin then
 * goes back to its pool.
 */
#include "game/goods/gatherers/MoneyGatherer.h"

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/goods/objects/BaseCarriedObject.h"

namespace {
constexpr float FULL_TURN = 360;
}

void MoneyGatherer::Push(BaseCarriedObject& coin) {
    StartRoutine(GatherAnimation(coin));
}

engine::Routine MoneyGatherer::GatherAnimation(BaseCarriedObject& coin) {
    engine::Engine& engine = GetEngine();
    engine::Random& random = engine.GetRandom();
    engine::Transform& transform = coin.GetTransform();
    engine::Vector3 offset =
        random.InsideUnitSphere() * random.Range(_minDistanceMoneyGatherAnim, _maxDistanceMoneyGatherAnim);
    // A burst below the coin would sink into the floor: it goes straight up instead.
    if (offset.y < 0) {
        offset = {0, -offset.y, 0};
    }
    // With the default _moneyOffset of one up, a burst of (0.3, -0.5, 0) becomes (0, 0.5, 0) and
    // peaks 1.5 above the coin.
    const engine::Vector3 middle = transform.Position() + offset + _moneyOffset;
    const float middleTime = random.Range(_minTimeMidlMoneyGatherAnim, _maxTimeMidlMoneyGatherAnim);
    const float endTime = random.Range(_minTimeEndMoneyGatherAnim, _maxTimeEndMoneyGatherAnim);
    const float delay = random.Range(0.0f, _minTimeMidlMoneyGatherAnim);
    const float scale = random.Range(_minMoneyScale, _maxMoneyScale);
    const engine::Vector3 turn = random.InsideUnitSphere() * FULL_TURN;

    engine::TweenManager& tweens = engine.Tweens();
    engine::GameObject& owner = coin.GetGameObject();
    tweens.CreateSequence(owner).AppendInterval(delay).Append(
        engine::DOMove(transform, middle, middleTime).SetEase(engine::Ease::InQuad));
    // The last scaling is chained to the first, so it runs over the same endTime as the homeward
    // leg below.
    tweens.CreateSequence(owner)
        .AppendInterval(delay)
        .Append(engine::DOScale(transform, scale, middleTime).SetEase(engine::Ease::InQuad))
        .Append(engine::DOScale(transform, _endScaleValue, endTime).SetEase(engine::Ease::InQuad));
    tweens.CreateSequence(owner).AppendInterval(delay).Append(
        engine::DORotateQuaternion(transform, engine::Quaternion::Euler(turn), middleTime)
            .SetEase(engine::Ease::InQuad));

    for (float elapsed = 0; elapsed <= delay + middleTime; elapsed += engine.GetTime().DeltaTime()) {
        co_await engine::NextFrame{};
    }
    for (float t = 0; t <= endTime; t += engine.GetTime().DeltaTime()) {
        // A zero end time lands the coin at once.
        const float u = endTime > 0 ? t / endTime : 1.0f;
        // Read anew each frame, so the coin still arrives if the start point moves; without one it
        // stays around the middle point.
        const engine::Vector3 target = _stack.StartPoint() ? _stack.StartPoint()->Position() : middle;
        transform.SetPosition(engine::Vector3::Lerp(middle, target, engine::Clamp01(u)) +
                              engine::Vector3{0, _goToPlacyerCurve.Evaluate(u), 0});
        co_await engine::NextFrame{};
    }
    coin.ReturnToPool();
}
