#pragma once

#include "game/workplace/bonus/WorkerBonus.h"

class ResourceLoader;

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Tessary::Room {
class BaseRoom;
}

namespace Tessary::UI {
class UIPointer;
}

namespace Tessary::Bonus {

// A worker falls asleep and asks for coffee: its sign and the screen pointer show the way, and the
// room's coffee loader opens. A coffee brought in time sets the worker to coffee work for the
// bonus's length; an offer that runs out puts everything back and wakes the worker.
class CoffeeBonus : public WorkerBonus {
  public:
    ResourceLoader* CoffeeLoader() const { return _coffeeLoader; }
    engine::GameObject* CoffeeIndicator() const { return _coffeeIndicator; }
    UI::UIPointer* Pointer() const { return _pointer; }
    Room::BaseRoom* RoomOf() const { return _room; }

    void Awake() override;
    // Refused, before anything shows, while a zone of the room is lit, the room may take no bonus,
    // is off, or its worker cannot fall asleep now.
    bool Prepare() override;
    void Activate() override;
    void Deactivate() override;
    void Finish() override;

    template <class B> static void Describe(B& t) {
        t.template Base<WorkerBonus>();
        t.Field("_coffeeLoader", &CoffeeBonus::_coffeeLoader)
            .Field("_coffeeIndicator", &CoffeeBonus::_coffeeIndicator)
            .Field("_pointer", &CoffeeBonus::_pointer)
            .Field("_room", &CoffeeBonus::_room)
            .Field("_effects", &CoffeeBonus::_effects);
    }

  protected:
    ResourceLoader* _coffeeLoader = nullptr;
    engine::GameObject* _coffeeIndicator = nullptr;
    UI::UIPointer* _pointer = nullptr;
    Room::BaseRoom* _room = nullptr;
    engine::ParticleSystem* _effects = nullptr;

  private:
    bool MayOffer() const;
    void OnCoffeePushed();
    void ListenToLoader(bool on);
    void SetLoaderOpen(bool open) const;
    void ShowRequest(bool shown);
};

} // namespace Tessary::Bonus
