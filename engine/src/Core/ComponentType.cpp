/*
 * Hands out component type ids, counting up from 1.
 */
#include <Engine/Core/ComponentType.h>

namespace Engine::Detail {

std::uint32_t NextComponentTypeId() {
    static std::uint32_t next = 0;
    return ++next;
}

} // namespace Engine::Detail
