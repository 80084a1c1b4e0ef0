#pragma once

#include "StorageFixture.h"
#include "game/goods/fabrics/FabricKinds.h"

#include <string>
#include <vector>

// A goods scene with machines: their input loaders, output storages and end points are made per
// test. Every event of a watched machine is written down with the game time it came at.
class FabricFixture : public StorageFixture {
  protected:
    // Kinds of the family with a product the goods scene has a pool for.
    FabricFixture() {
        _engine->Types().Register<ProductFabric<FabricWithAnimators, CarriedFlour>>("AnimatorsMill");
        _engine->Types().Register<ProductFabric<FabricWithParticles, CarriedFlour>>("ParticlesMill");
        _engine->Types().Register<ProductFabric<CoffeeFabricKind, CarriedFlour>>("CoffeeMill");
        _engine->Types().Register<ProductFabric<EggFabricKind, CarriedFlour>>("EggMill");
        _engine->Types().Register<ProductFabric<BeefFabricKind, CarriedFlour>>("BeefMill");
    }

    // The items inside machines at work are theirs: a stop gives them back before the ledger is read.
    void StopMachines() {
        if (engine::Scene* scene = _engine->Scenes().ActiveScene()) {
            for (const auto& object : scene->Objects()) {
                if (auto* machine = object->GetComponent<BaseFabric>()) {
                    machine->ForceStop();
                }
            }
        }
    }
    void TearDown() override {
        StopMachines();
        StorageFixture::TearDown();
    }
    struct Entry {
        float time;
        std::string event;
    };

    static nlohmann::json Good(nlohmann::json storage, ConsumableType good) {
        storage["components"][0]["fields"]["_consumableType"] = static_cast<int>(good);
        return storage;
    }
    static nlohmann::json Input(int amount, int storage, int endPoint) {
        return {{"_recourcesAmountFromInput", amount},
                {"_inputStorage", {{"ref", storage}}},
                {"_endPosition", {{"ref", endPoint}}}};
    }
    // A machine object at the origin with an end point child (id + 1) and the given components.
    static nlohmann::json Machine(const std::string& name, int id, const std::string& type,
                                  nlohmann::json fields, nlohmann::json extra = nlohmann::json::array()) {
        nlohmann::json components = {{{"type", type}, {"fields", std::move(fields)}}};
        for (auto& component : extra) {
            components.push_back(component);
        }
        return {{"name", name},
                {"id", id},
                {"children", {{{"name", name + " End"}, {"id", id + 1}, {"position", {0, 1, 2}}}}},
                {"components", components}};
    }

    void Watch(BaseFabric& machine) {
        auto note = [this](std::string event) { return [this, event] { Note(event); }; };
        machine.StartedEvent.Subscribe(note("started"));
        machine.ActivatedEvent.Subscribe(note("activated"));
        machine.BlockedEvent.Subscribe(note("blocked"));
        machine.ProduceEvent.Subscribe(note("produce"));
        machine.StopedEvent.Subscribe(note("stoped"));
        machine.ArriveEvent.Subscribe([this](int input) { Note("arrive " + std::to_string(input)); });
        machine.AfterProduceEvent.Subscribe([this](engine::Transform&) { Note("after produce"); });
    }
    void Note(std::string event) { _timeline.push_back({Now(), std::move(event)}); }
    float Now() { return _engine->GetTime().GameTime(); }
    // Steps until `seconds` of game time have passed since the call.
    void StepFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end - 1e-4f) {
            Step();
        }
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const Entry& e : _timeline) {
            events.push_back(e.event);
        }
        return events;
    }
    // The time of the n-th (from 0) occurrence of the event, relative to `from`; -1 when it did not come.
    float TimeOf(const std::string& event, int n = 0, float from = 0) const {
        for (const Entry& e : _timeline) {
            if (e.event == event && n-- == 0) {
                return e.time - from;
            }
        }
        return -1;
    }

    std::vector<Entry> _timeline;
};
