/*
 * Registers the pools of carried goods with the container through one helper, whose calls differ
 * in goods type, template, starting size and field name.
 */
#include "game/workplace/composition/WorkplacePoolsInstaller.h"

#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/objects/CarriedPaper.h"

namespace Tessary {

// `field` is the name the template has in Describe and goes into the binding through FieldPlace,
// so a field renamed there must be renamed in the call too. The definition can stay out of the
// header because InstallBindings below is its only user.
template <class Carried>
void ConsumablesPoolsInstallerLevel1::CreatePool(engine::Container& container, const engine::Prefab& prefab,
                                                 int initialSize, const char* field) {
    container.BindPooledFactory<Carried>({prefab, initialSize, _transformGroupName, FieldPlace(field)});
}

void ConsumablesPoolsInstallerLevel1::InstallBindings(engine::Container& container) {
    CreatePool<CarriedMoney>(container, _carriedMoney, _moneyPoolInitialSize, "_carriedMoney");
    CreatePool<CarriedPaper>(container, _carriedPaper, _poolInitialSize, "_carriedPaper");
    CreatePool<CarriedEmptyPaper>(container, _carriedEmptyPaper, _poolInitialSize, "_carriedEmptyPaper");
    CreatePool<CarriedToiletPaper>(container, _carriedTualetPaper, TOILET_PAPER_POOL_SIZE,
                                   "_carriedTualetPaper");
    CreatePool<CarriedCoffee>(container, _carriedCoffee, COFFEE_POOL_SIZE, "_carriedCoffee");
}

} // namespace Tessary
