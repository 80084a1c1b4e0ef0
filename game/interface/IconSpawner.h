#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/inject/Pool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/MoneyUI.h"

#include <optional>
#include <vector>

// Flies a burst of money icons from a point of the screen into the HUD money counter: the icons
// spring out, scatter for a moment, then fly into the counter, which pulses as they land. Every
// landing raises `FinishedFlyEvent`. An icon still flying when the spawner is switched off (or its
// scene ends) goes straight back to its pool, and `CancelledFlyEvent` tells that the icons asked
// for and not landed never will, so that nothing counted per landing is lost.
class MoneySpawner final : public engine::Component {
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

    void Constructor(engine::PooledFactory<Tessary::UI::MoneyUI>& factory) { _factory = &factory; }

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

    static void Describe(engine::TypeBuilder<MoneySpawner>& t) {
        t.Field("_maxAmount", &MoneySpawner::_maxAmount)
            .Field("_blinkStrength", &MoneySpawner::_blinkStrength)
            .Field("_starsParent", &MoneySpawner::_starsParent)
            .Field("_starsPos", &MoneySpawner::_starsPos)
            .Field("_starsTarget", &MoneySpawner::_starsTarget)
            .Inject(&MoneySpawner::Constructor);
    }

  private:
    struct Flight {
        Tessary::UI::MoneyUI* icon = nullptr;
        engine::RoutineHandle routine;
        engine::TweenHandle scatter;
        engine::TweenHandle fly;
    };

    engine::Vector3 StartOf(const engine::Transform* startPos) const;
    engine::Routine Fly(int count, engine::Vector3 from);
    void Launch(engine::Vector3 from);
    engine::Routine Land(Tessary::UI::MoneyUI& icon, float time);
    void Finish(Tessary::UI::MoneyUI& icon);
    Flight* FlightOf(const Tessary::UI::MoneyUI& icon);
    void Pulse();

    int _maxAmount = 0;
    engine::Vector3 _blinkStrength{0.5f, 0.5f, 0};
    engine::Transform* _starsParent = nullptr;
    engine::Transform* _starsPos = nullptr;
    engine::Image* _starsTarget = nullptr;
    bool _isMoneyBlinking = false;
    engine::PooledFactory<Tessary::UI::MoneyUI>* _factory = nullptr;
    std::vector<Flight> _flights;
    int _expected = 0;
};
