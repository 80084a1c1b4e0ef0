#pragma once

#include "game/goods/registries/CurrentAvailable.h"

class BaseStorage;

// The shelves customers know of: the first shelf of each good.
class AvailableShelfs final : public AvailableStorages<BaseStorage> {};
