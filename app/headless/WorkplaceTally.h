#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine
class ActivationZone;
class BaseActivationZone;

namespace Tessary::Room {
class BaseRoom;
}

namespace Tessary::Toilet {
class Toilet;
}

// What the workplace of a level did since it began to be played: the break zones that lit up and
// who mended them, the toilet visits and refills, the visitors the paper desks let go and the
// sheets the plain desks made for them; and what the rooms and toilets hold now, as they save it.
class WorkplaceTally {
  public:
    // Listens to the scene's rooms, toilets and paper desks; forgets what an earlier level did.
    void Watch(engine::Scene& scene);
    // Notes who stands in each lit zone: a zone that fills up lets its activators go before it tells.
    void Update();
    // One line per count the level has a place for, then the state line; none in a level without
    // rooms, toilets or desks.
    std::string Lines() const;

  private:
    void OnMended(BaseActivationZone& zone);
    // "workplace now: lit zones 0|-|2,1|-, toilet visits 2|used up": per room the zones lit, in the
    // order they lit; per toilet the visits since its paper came, or "used up" while it has none.
    std::string StateLine() const;

    std::vector<const Tessary::Room::BaseRoom*> _rooms;
    std::vector<const Tessary::Toilet::Toilet*> _toilets;

    std::vector<ActivationZone*> _zones;
    std::set<const BaseActivationZone*> _playerIn;
    bool _hasRooms = false;
    bool _hasToilets = false;
    bool _hasDesks = false;
    int _lit = 0;
    int _byPlayer = 0;
    int _byRepairer = 0;
    int _visits = 0;
    int _refills = 0;
    int _served = 0;
    int _sheets = 0;
};
