#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/inject/Pool.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/goods/objects/CarriedGoods.h"

#include <memory>
#include <string>
#include <vector>

class BaseMover;
class ResourceLoader;

namespace ProceduralAnimation {
class OpenDoorAnimation;
}

namespace Tessary::Toilet {

// A toilet of a block's toilet room. It serves `_countForUse` visits per paper refill: a visitor is
// walked to its door, the door opens, the visitor walks in while it closes, stays `_toiletTime`
// seconds and leaves. Used up, it shows its no-entry sign, empties its paper holders and waits for
// the player to put paper into one of them. It saves its visit count and whether it has paper.
class Toilet : public engine::Component {
  public:
    engine::Event<Toilet&, BaseMover&> EnteredEvent;
    engine::Event<Toilet&, BaseMover&> SendedVisitorInsideEvent;
    engine::Event<Toilet&> ActivatedEvent;
    engine::Event<Toilet&> BlockedEvent;
    engine::Event<Toilet&, BaseMover&> ExitedEvent;

    void Constructor(engine::PooledFactory<CarriedToiletPaper>& toiletPaperFabric) {
        _toiletPaperFabric = &toiletPaperFabric;
    }

    bool IsAvailable() const;
    bool IsBlocked() const { return _isBlocked; }
    int VisitedCount() const { return _toiletData._visitedCount; }
    bool IsActivated() const { return _toiletData._isActivated; }
    int CountForUse() const { return _countForUse; }
    const std::string& SavePath() const { return _savePath; }
    const std::vector<ResourceLoader*>& Loaders() const { return _loaders; }
    engine::GameObject* Banned() const { return _banned; }

    void Awake() override;
    void Start() override;
    // Called by the toilet room only.
    void VisitToilet(BaseMover& mover);
    // The first paper put into a holder of the closed toilet.
    void Activate();

    template <class B> static void Describe(B& t) {
        t.Field("_banned", &Toilet::_banned)
            .Field("_openDoorPosition", &Toilet::_openDoorPosition)
            .Field("_actionPosition", &Toilet::_actionPosition)
            .Field("_loaders", &Toilet::_loaders)
            .Field("_openDoorAnimation", &Toilet::_openDoorAnimation)
            .Field("_countForUse", &Toilet::_countForUse)
            .Within(0)
            .Field("_toiletTime", &Toilet::_toiletTime)
            .Field("_closeTimeAfterUse", &Toilet::_closeTimeAfterUse)
            .Inject(&Toilet::Constructor);
    }

  private:
    void Block();
    void Unblock();
    void FillLoaders();
    void Save() const;
    void OpenDoor();
    void OnDoorReached();
    void OnDoorOpened();
    void OnSeatReached();
    void Exit();
    void CloseDoor();

    engine::GameObject* _banned = nullptr;
    engine::Transform* _openDoorPosition = nullptr;
    engine::Transform* _actionPosition = nullptr;
    std::vector<ResourceLoader*> _loaders;
    ProceduralAnimation::OpenDoorAnimation* _openDoorAnimation = nullptr;
    int _countForUse = 1;
    float _toiletTime = 1;
    float _closeTimeAfterUse = 2;
    bool _isBlocked = false;
    BaseMover* _visitor = nullptr;
    std::string _savePath;
    ToiletModel _toiletData;
    engine::PooledFactory<CarriedToiletPaper>* _toiletPaperFabric = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _visitTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _closeTimer;
};

} // namespace Tessary::Toilet
