#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Pool.h"
#include "game/interface/ExperienceStar.h"
#include "game/interface/IconSpawner.h"
#include "game/progression/experience/Experience.h"

// Flies experience stars from its spawn point into the experience bar for every gain shown.
class StarsSpawner final : public IconSpawner {
  public:
    void Constructor(Exp::Experience& experience,
                     engine::PooledFactory<Tessary::UI::ExperienceStar>& factory) {
        _experience = &experience;
        SetFactory([&factory]() -> FlyingIcon& { return factory.Create(); }, false);
    }

    // A scene composed without experience (a bare load of a level) has no gains to show.
    void Awake() override {
        if (_experience) {
            _experience->ChangedVisualEvent.Subscribe(this, &StarsSpawner::OnGain);
        }
    }
    void OnDestroy() override {
        if (_experience) {
            _experience->ChangedVisualEvent.Unsubscribe(this, &StarsSpawner::OnGain);
        }
    }

    static void Describe(engine::TypeBuilder<StarsSpawner>& t) {
        t.Base<IconSpawner>();
        t.Inject(&StarsSpawner::Constructor);
    }

  private:
    void OnGain(int value) { Spawn(value, nullptr); }

    Exp::Experience* _experience = nullptr;
};
