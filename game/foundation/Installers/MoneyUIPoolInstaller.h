#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/inject/Installer.h"
#include "engine/inject/Prefab.h"
#include "game/interface/ExperienceStar.h"
#include "game/interface/MoneyUI.h"

#include <string>

namespace Tessary {

// The flying icons of one kind for the HUD: the factory of `Icon`, backed by a pool of
// `_poolInitialSize` members built from `_prefab` under the group `_transformGroupName`.
template <class Icon> class IconPoolInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        container.BindPooledFactory<Icon>(
            {_prefab, _poolInitialSize, _transformGroupName, this->FieldPlace("_prefab")});
    }

    template <class B> static void Describe(B& t) {
        t.Field("_prefab", &IconPoolInstaller::_prefab)
            .Field("_poolInitialSize", &IconPoolInstaller::_poolInitialSize)
            .Within(0, MAX_POOL_INITIAL_SIZE)
            .Field("_transformGroupName", &IconPoolInstaller::_transformGroupName);
    }

  protected:
    IconPoolInstaller() = default;

  private:
    // More icons than any flight spawns at once, few enough to build in a moment.
    static constexpr int MAX_POOL_INITIAL_SIZE = 1000;

    engine::Prefab _prefab;
    int _poolInitialSize = 0;
    std::string _transformGroupName;
};

// The money icons.
class MoneyUIPoolInstaller final : public IconPoolInstaller<UI::MoneyUI> {};

// The experience stars.
class StarsPoolInstaller final : public IconPoolInstaller<UI::ExperienceStar> {};

} // namespace Tessary
