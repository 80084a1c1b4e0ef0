#pragma once

#include "engine/core/Event.h"
#include "engine/media/Renderer.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/places/BaseBuyPlace.h"

#include <vector>

// A buy place that builds a structure. Paid in full, it hides its floor sign, optionally flies the
// camera to the structure, and grows it with its build animation; the structure's colliders come on
// once the animation is over, and the purchase grants experience. A place loaded as bought shows the
// structure at once.
class BuildPlace : public BaseBuyPlace {
  public:
    // The build animation is over.
    engine::Event<> BuildEvent;
    // A bought place went away.
    engine::Event<> DestroingEvent;

    // A scene without an experience table builds without granting points.
    void Constructor(DirectCamera& directCamera, const std::vector<Exp::Experience*>& experience) {
        _directCamera = &directCamera;
        _experience = experience.empty() ? nullptr : experience.front();
    }

    engine::Transform* Building() const { return _building; }
    bool WithPlayerStop() const { return _withPlayerStop; }
    void SetWithPlayerStop(bool value) { _withPlayerStop = value; }
    int ExpOnBuild() const { return _expOnBuild; }
    void SetExpOnBuild(int value) { _expOnBuild = value; }
    ::DirectCamera* DirectCamera() const { return _directCamera; }
    Exp::Experience* Experience() const { return _experience; }

    void SetCost(const BigIdleInt& value) override;
    void Awake() override;
    void OnDestroy() override;
    void Buy() override;
    void InvokeBuyEvent() override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBuyPlace>();
        t.Field("_spawnPlace", &BuildPlace::_spawnPlace)
            .Field("_building", &BuildPlace::_building)
            .Field("_renderer", &BuildPlace::_renderer)
            .Field("_orig", &BuildPlace::_orig)
            .Field("_collidersObject", &BuildPlace::_collidersObject)
            .Field("_plugObject", &BuildPlace::_plugObject)
            .Field("_withPlayerStop", &BuildPlace::_withPlayerStop)
            .Field("_expOnBuild", &BuildPlace::_expOnBuild)
            .Inject(&BuildPlace::Constructor);
    }

  protected:
    virtual void OnSuccessLoad();
    virtual void AnimateBuild();
    virtual void PrepareBuilding();
    virtual void PreparePlayer();
    bool Invoked() const { return _invoked; }

  private:
    void RaiseBuildEvent() { BuildEvent.Raise(); }
    void TurnOnColliders();
    void SwitchOff() { GetGameObject().SetActive(false); }

    engine::Transform* _spawnPlace = nullptr;
    engine::Transform* _building = nullptr;
    engine::Renderer* _renderer = nullptr;
    engine::Transform* _orig = nullptr;
    engine::GameObject* _collidersObject = nullptr;
    engine::GameObject* _plugObject = nullptr;
    bool _withPlayerStop = true;
    int _expOnBuild = 2;
    ::DirectCamera* _directCamera = nullptr;
    Exp::Experience* _experience = nullptr;
    bool _invoked = false;
};
