#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>
#include <vector>

class BaseBonus;
class BaseCarriedObject;
class ResourceLoader;
class Storage;

namespace Tessary::Bonus {
class CoffeeBonus;
}

namespace Tessary::Fabric {
class CoffeeFabric;
}

// Bring a coffee to the worker who asked for it. The step waits for the first request, then leads
// to the coffee machine's storage; once a cup is taken, to that worker's coffee loader, whose first
// load finishes the step. A new cup made meanwhile leads back to the storage. A request withdrawn
// before its coffee came sends the step back to waiting for the next one.
class BringCoffeeTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const;
    // The request being served, none before the first.
    Tessary::Bonus::CoffeeBonus* Bonus() const { return _bonus; }

    void Activate() override;
    void PointToTarget() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_coffeeStorage", &BringCoffeeTutorialPart::_coffeeStorage)
            .Field("_coffeeFabric", &BringCoffeeTutorialPart::_coffeeFabric)
            .Field("_bonuses", &BringCoffeeTutorialPart::_bonuses);
    }

  protected:
    void StartWatching() override;

  private:
    void ListenToRequests(bool on);
    void OnRequest(BaseBonus& bonus);
    void OnWithdrawn(BaseBonus&);
    // Drops every handler that follows the request being served.
    void StopFollowing();
    void LeadToStorage();
    void OnProduce();
    void OnTaken();
    void OnLoaded(BaseCarriedObject&);

    Storage* _coffeeStorage = nullptr;
    Tessary::Fabric::CoffeeFabric* _coffeeFabric = nullptr;
    std::vector<Tessary::Bonus::CoffeeBonus*> _bonuses;
    ResourceLoader* _storage = nullptr;
    Tessary::Bonus::CoffeeBonus* _bonus = nullptr;
    bool _isFirst = true;
    bool _isFirstCompl = true;
};
