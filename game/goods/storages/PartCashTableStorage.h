#pragma once

#include "engine/core/Event.h"
#include "game/goods/storages/ResourceLoader.h"

// The input of one good on a cash table: carriers put the good in here, and the table lays it on
// the stacks it shares with this part. The part counts what it was given and is full at its capacity.
class PartCashTableStorage : public ResourceLoader {
  public:
    // Asked to lay a given object on the table; the answer tells whether it was placed.
    engine::Query<bool, BaseCarriedObject&, float, float> PlaceQuery;

    bool IsFull() const override { return Count() >= MaxCount(); }
    bool PushObject(BaseCarriedObject& carried, float jumpForce, float time) override;
    // The table hands the item itself over; the part only counts one less.
    BaseCarriedObject* GetObject() override;

    template <class B> static void Describe(B& t) { t.template Base<ResourceLoader>(); }

    using ResourceLoader::PushObject;
};
