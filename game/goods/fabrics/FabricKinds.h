#pragma once

#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/BaseJumpFabric.h"
#include "game/goods/fabrics/ParallelLists.h"

#include <vector>

// The jump machines by how they show their work.

// Its animators run only while it works.
class FabricWithAnimators : public BaseJumpFabric {
  public:
    const std::vector<engine::Animator*>& Animators() const { return _animators; }
    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseJumpFabric>();
        t.Field("_animators", &FabricWithAnimators::_animators);
    }

  private:
    std::vector<engine::Animator*> _animators;
};

// Its clips play from the start and loop; off freezes them where they are, on resumes them.
class FabricWithAnimations : public BaseJumpFabric {
  public:
    void TurnAnimaion(bool on) override;
    void ChangeAniamtionSpeed(float speed);
    void Start() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseJumpFabric>();
        t.Field("_animations", &FabricWithAnimations::_animations);
    }

  private:
    std::vector<engine::Animation*> _animations;
    bool _working = false;
};

// Its effects play while it works; off stops their emission and leaves their objects shown. One that
// takes no inputs starts at once: no loader would ever wake it, and its output is empty to begin with.
class FabricWithParticles : public BaseJumpFabric {
  public:
    void Start() override;
    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseJumpFabric>();
        t.Field("_particles", &FabricWithParticles::_particles);
    }

  private:
    std::vector<engine::ParticleSystem*> _particles;
};

// Animators and effects whose objects show only while it works.
class CheeseFabricKind : public FabricWithAnimators {
  public:
    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Field("_particles", &CheeseFabricKind::_particles);
    }

  private:
    std::vector<engine::ParticleSystem*> _particles;
};

// Animators and effects that play while it works.
class CoffeeFabricKind : public FabricWithAnimators {
  public:
    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) {
        t.template Base<FabricWithAnimators>();
        t.Field("_particles", &CoffeeFabricKind::_particles);
    }

  private:
    std::vector<engine::ParticleSystem*> _particles;
};

// Animators whose hens eat while it works.
class EggFabricKind : public FabricWithAnimators {
  public:
    static constexpr const char* IS_EAT = "IsEat";

    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) { t.template Base<FabricWithAnimators>(); }
};

// Cows that eat at their own eating object while it works; the two lists go index by index.
class BeefFabricKind : public BaseJumpFabric {
  public:
    void TurnAnimaion(bool on) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseJumpFabric>();
        t.Field("_cowsAnimators", &BeefFabricKind::_cowsList)
            .Field("_eatingWheals", &BeefFabricKind::_eatingList);
    }

  private:
    std::vector<engine::Animator*> _cowsAnimators;
    std::vector<engine::GameObject*> _eatingWheals;
    IndexParallelList<engine::Animator, engine::GameObject> _cowsList{&_cowsAnimators, &_eatingWheals,
                                                                      "_cowsAnimators", "_eatingWheals"};
    IndexParallelList<engine::GameObject, engine::Animator> _eatingList{&_eatingWheals, &_cowsAnimators,
                                                                        "_eatingWheals", "_cowsAnimators"};
};
