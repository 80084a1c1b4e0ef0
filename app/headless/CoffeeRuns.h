#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

namespace Tessary::Bonus {
class CoffeeBonus;
}

// The player bot's part in the workplace's coffee requests: what became of each request the level
// offered, served (a coffee reached the sleeping worker's loader in time) or withdrawn (its time ran
// out). The bot brings the coffee as it brings any loader what it wants.
class CoffeeRuns {
  public:
    explicit CoffeeRuns(engine::Scene& scene);

    // Looks at every request once a frame.
    void Update();
    int Served() const { return _served; }
    int Withdrawn() const { return _withdrawn; }
    // "coffee served: N, withdrawn: M"; empty in a level without coffee requests.
    std::string Line() const;

  private:
    struct Watched {
        Tessary::Bonus::CoffeeBonus* bonus;
        bool offered;
    };

    std::vector<Watched> _requests;
    int _served = 0;
    int _withdrawn = 0;
};
