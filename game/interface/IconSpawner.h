#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/inject/Pool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/FlyingIcon.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Flies a burst of icons from a point of the screen into a HUD counter: the icons spring out,
// scatter for a moment, then fly into the counter, which pulses as they land. Every landing raises
// `FinishedFlyEvent`. An icon still flying when the spawner is switched off (or its scene ends)
// goes straight back to its pool, and `CancelledFlyEvent` tells that the icons asked for and not
// landed never will, so that nothing counted per landing is lost. The kinds give the icons.
class IconSpawner : public engine::Component {
  public:
    // Icons scatter by up to this many pixels of a screen of this size, whatever the window's.
    static constexpr float SCATTER = 180;
    static constexpr float REFERENCE_WIDTH = 1280;
    static constexpr float REFERENCE_HEIGHT = 720;
    static constexpr float SCATTER_TIME = 0.3f;
    static constexpr float MIN_FLY_TIME = 0.6f;
    static constexpr float MAX_FLY_TIME = 1;
    static constexpr float PULSE_TIME = 0.1f;

    engine::Event<> FinishedFlyEvent;
    engine::Event<> CancelledFlyEvent;

    int MaxAmount() const { return _maxAmount; }
    // Icons asked for that have not landed yet.
    int Expected() const { return _expected; }
    // The icons an amount flies: none for a negative amount or not a number, otherwise the amount
    // rounded half to even, at most `maxAmount`.
    static int IconCount(float amount, int maxAmount);

    // Flies icons for `value` from `startPos`, or from `_starsPos` when none is given, and returns
    // how many will land: none while the spawner is off.
    int Spawn(int value, const engine::Transform* startPos);
    // Gives every icon in flight back to its pool at once; those asked for and not landed are
    // reported cancelled.
    void Cancel();

    void OnDisable() override { Cancel(); }

    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_maxAmount", &IconSpawner::_maxAmount)
            .Field("_blinkStrength", &IconSpawner::_blinkStrength)
            .Field("_starsParent", &IconSpawner::_starsParent)
            .Field("_starsPos", &IconSpawner::_starsPos)
            .Field("_starsTarget", &IconSpawner::_starsTarget);
    }

  protected:
    using Create = std::function<FlyingIcon&()>;

    IconSpawner() = default;
    // Where the icons come from; `withUnitScale` for icons that start at their own size.
    void SetFactory(Create create, bool withUnitScale) {
        _create = std::move(create);
        _withUnitScale = withUnitScale;
    }

  private:
    struct Flight {
        FlyingIcon* icon = nullptr;
        engine::RoutineHandle routine;
        engine::TweenHandle scatter;
        engine::TweenHandle fly;
    };

    engine::Vector3 StartOf(const engine::Transform* startPos) const;
    engine::Routine Fly(int count, engine::Vector3 from);
    void Launch(engine::Vector3 from);
    engine::Routine Land(FlyingIcon& icon, float time);
    void Finish(FlyingIcon& icon);
    Flight* FlightOf(const FlyingIcon& icon);
    void Pulse();

    int _maxAmount = 0;
    engine::Vector3 _blinkStrength{0.5f, 0.5f, 0};
    engine::Transform* _starsParent = nullptr;
    engine::Transform* _starsPos = nullptr;
    engine::Image* _starsTarget = nullptr;
    bool _isMoneyBlinking = false;
    Create _create;
    bool _withUnitScale = false;
    std::vector<Flight> _flights;
    int _expected = 0;
};
