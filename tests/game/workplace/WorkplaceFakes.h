#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/IWorkable.h"
#include "game/goods/movement/BaseMover.h"
#include "game/progression/bonus/BaseBonus.h"
#include "game/workplace/bonus/HappyBonus.h"

#include <vector>

// A walker that reaches its target `_frames` updates after being sent, or at once when it stands
// there already. It keeps every target it was sent to.
class FakeMover : public BaseMover {
  public:
    std::vector<engine::Transform*> walks;

    void MoveToTarget(engine::Transform* target) override {
        SetTarget(target);
        MoveToTarget();
    }
    void MoveToTarget() override {
        walks.push_back(Target());
        _left = 0;
        if (Target() && (Target()->Position() - GetTransform().Position()).Magnitude() < 1e-4f) {
            InvokeGoalAchievingEvent();
            return;
        }
        _left = _frames;
    }
    void StopMove() override { _left = 0; }
    bool Walking() const { return _left > 0; }
    void Update() override {
        if (_left > 0 && --_left == 0) {
            GetTransform().SetPosition(Target()->Position());
            InvokeGoalAchievingEvent();
        }
    }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseMover>();
        t.Field("_frames", &FakeMover::_frames);
    }

  private:
    int _frames = 3;
    int _left = 0;
};

// A machine whose readiness the test decides: it runs when started while workable and not blocked.
class FakeWork : public engine::Component, public Work::IWorkable {
  public:
    engine::Event<> StartedEvent;
    engine::Event<> BlockedEvent;
    engine::Event<> StopedEvent;
    bool workable = true;
    bool running = false;
    float speed = 1;
    float bonusFactor = 1;

    engine::Event<>& OnStarted() override { return StartedEvent; }
    engine::Event<>& OnBlocked() override { return BlockedEvent; }
    engine::Event<>& OnStoped() override { return StopedEvent; }
    bool IsBlocked() const override { return _blocked; }
    void SetIsBlocked(bool value) override {
        _blocked = value;
        if (value) {
            BlockedEvent.Raise();
        }
    }
    bool IsWorkable() const override { return workable && !_blocked; }
    engine::Transform& Position() const override { return GetTransform(); }
    void StartProduce() override {
        if (!IsWorkable() || running) {
            return;
        }
        running = true;
        StartedEvent.Raise();
    }
    void StopProduce() override {
        running = false;
        StopedEvent.Raise();
    }
    void UpgradeSpeed(float value) override { speed = value; }
    void SetBonusFactor(float value) override { bonusFactor = value; }

    template <class B> static void Describe(B&) {}

  private:
    bool _blocked = false;
};

// A bonus the test runs and ends.
class FakeBonus : public BaseBonus {
  public:
    void Begin() { Prepare(); }
    void End() { Finish(); }

    template <class B> static void Describe(B&) {}
};

// A happy bonus whose effect is the particle system on its own object; it counts its offers.
class FakeHappyBonus : public Tessary::Bonus::HappyBonus {
  public:
    int prepared = 0;

    void Awake() override {
        _effects = GetComponent<engine::ParticleSystem>();
        HappyBonus::Awake();
    }
    bool Prepare() override {
        ++prepared;
        return HappyBonus::Prepare();
    }

    template <class B> static void Describe(B&) {}
};
