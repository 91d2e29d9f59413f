/*
 * Keeps the table through which handles find entities. A handle holds a slot and a generation;
 * `Retire` raises the slot's generation, so old handles read as null without being tracked down.
 */
#include "engine/core/handle.h"

#include <algorithm>

namespace lodestone {

// The table is constant-initialised and never freed, so handles work in any static's lifetime.
constinit HandleBase::Slot HandleBase::emptyTable_{};
constinit HandleBase::Slot* HandleBase::slots_ = &emptyTable_;

namespace {
constexpr uint32_t kFirstCapacity = 4096;
uint32_t slotCount = 1;
uint32_t slotCapacity = 1;
uint32_t firstFree = 0;
}  // namespace

HandleBase::HandleBase(Entity* entity) {
  // The handle stays at slot 0, which holds no entity.
  if (!entity || entity->destroyed()) return;
  if (entity->slot_ == 0) {
    entity->slot_ = TakeSlot();
    slots_[entity->slot_].entity = entity;
  }
  slot_ = entity->slot_;
  generation_ = slots_[slot_].generation;
}

uint32_t HandleBase::TakeSlot() {
  if (const uint32_t reused = firstFree) {
    // The slot keeps its raised generation: a handle made at 3 does not match the new owner's 4.
    firstFree = slots_[reused].nextFree;
    return reused;
  }
  if (slotCount == slotCapacity) {
    slotCapacity = std::max(kFirstCapacity, slotCapacity * 2);
    Slot* grown = new Slot[slotCapacity]{};
    std::copy_n(slots_, slotCount, grown);
    if (slots_ != &emptyTable_) delete[] slots_;
    slots_ = grown;
  }
  return slotCount++;
}

void HandleBase::ThrowMissing() { throw MissingReference(); }

void Entity::Retire() {
  // The destructor also calls this, so an already retired entity must not free its slot twice.
  if (slot_ != 0 && slot_ != kRetired) {
    HandleBase::Slot& slot = HandleBase::slots_[slot_];
    slot = {nullptr, slot.generation + 1, firstFree};
    firstFree = slot_;
  }
  slot_ = kRetired;
}

}  // namespace lodestone
