/*
 * Gives live objects ids made of a slot index and a generation. Unregistering raises the slot's
 * generation and frees its index for reuse, so an old id no longer matches the object that takes
 * the slot next.
 */
#include <Engine/Core/Object.h>

namespace Engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<std::uint32_t> freeList;
    return freeList;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    // Index 0 is the null id. After a release the generation differs, so a second call does
    // nothing.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
        return;
    slots[id.index].object = nullptr;
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
}

std::size_t ObjectRegistry::LiveCount() {
    // With 5 slots and 1 of them free, 5 - 1 - 1 = 3 objects are live.
    return Slots().size() - 1 - FreeList().size();
}

} // namespace Engine
