#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/workplace/Grade.h"

#include <string>
#include <vector>

class ActivationZone;
class BaseActivationZone;
class MoneyFabric;

namespace Tessary::NPC {
class Worker;
}

namespace Tessary::Room {

// A workplace room: its money machines may run only while its worker sits at its place and none of
// its break zones is lit (a zone is lit while its object is active). It saves which zones are lit,
// in the order they lit up, under its parent object's id.
class BaseRoom : public engine::Component, public Grade::IGradable {
  public:
    static constexpr const char* SAVE_SUFFIX = "Workplace";

    const std::vector<ActivationZone*>& ActivationZones() const { return _activationZones; }
    const std::vector<MoneyFabric*>& Fabrics() const { return _fabrics; }
    NPC::Worker* Worker() const { return _worker; }
    bool WorkerOnPlace() const { return _workerOnPlace; }
    const std::string& SavePath() const { return _savePath; }
    std::vector<int> ActivatorsZoneIndexes() const;
    // The key of a room's save: its parent's id, so each room needs a parent of its own.
    static std::string SavePathOf(const engine::GameObject& room);

    virtual bool IsBonusable() const { return _workerOnPlace; }
    bool AnyZoneLit() const;

    void Awake() override;
    void Start() override;
    void Grade(const Grade::GradeItem& item) override;

    template <class B> static void Describe(B& t) {
        t.Field("_activationZones", &BaseRoom::_activationZones)
            .Field("_fabrics", &BaseRoom::_fabrics)
            .Field("_worker", &BaseRoom::_worker);
    }

  protected:
    virtual void OnArrivedOnWork();
    virtual void OnActivatingFabric();
    virtual void OnStopingFabric();
    virtual void OnEnableZone(BaseActivationZone& zone);
    virtual void OnActivateZone(BaseActivationZone& zone);
    virtual void SuccesStop();
    virtual void SuccessStartWork();

    // The zone's place in the room's list, -1 when it is not the room's.
    int IndexOf(const BaseActivationZone& zone) const;

  private:
    void LoadLitZones();
    void Subscribe();
    void OnWentToToilet();
    void OnSleep();
    void OnStartnWork();
    void BlockAll(bool blocked);
    void StartWorkable();
    bool AnyFabricActive() const;
    bool AllFabricsWorkable() const;
    void Save() const;

    std::vector<ActivationZone*> _activationZones;
    std::vector<MoneyFabric*> _fabrics;
    NPC::Worker* _worker = nullptr;
    bool _workerOnPlace = true;
    std::string _savePath;
    RoomData _roomData;
    // A machine started from here may report its start back at once.
    bool _starting = false;
};

} // namespace Tessary::Room
