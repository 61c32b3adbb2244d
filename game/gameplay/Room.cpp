/*
 * Picks which item placements under the room take part in a level. Cache gathers the placements,
 * Items hands out a copy without the entries whose object is gone, and Initialize uses that copy
 * as a pool: each wanted item takes one placement out of it, and what is left over is hidden.
 * Cache must have run before Initialize, else the pool is empty and StartItemCount ends up 0.
 */
#include "gameplay/Room.h"

#include "gameplay/StealItem.h"
#include "level/LevelData.h"

#include <Engine/Core/GameObject.h>

namespace Game::Level {

std::vector<Components::StealItem*> Room::Items() const {
    std::vector<Components::StealItem*> items;
    items.reserve(_items.size());
    for (auto& item : _items)
        if (Components::StealItem* i = item.Get())
            items.push_back(i);
    return items;
}

void Room::Cache() {
    _items.clear();
    for (Components::StealItem* item : GetGameObject().GetComponentsInChildren<Components::StealItem>(false))
        _items.emplace_back(item);
}

void Room::Initialize(const LevelData& levelData, Engine::Camera* camera) {
    std::vector<Components::StealItem*> pool = Items();
    std::vector<Components::StealItem*> chosen;
    if (levelData.LevelContentData) {
        for (const LevelItemData& wanted : levelData.LevelContentData->Items) {
            if (wanted.ItemType == ItemType::None)
                continue;
            auto found = pool.end();
            for (auto it = pool.begin(); it != pool.end(); ++it) {
                if ((*it)->Type == wanted.ItemType && (*it)->Index() == wanted.Index) {
                    found = it;
                    break;
                }
            }
            // Wanted items are served in content order, and a taken placement leaves the pool.
            // With placements indexed 0 and 1 of one kind, a request for index 7 falls back to
            // placement 0; a later request for index 0 then gets placement 1.
            if (found == pool.end())
                for (auto it = pool.begin(); it != pool.end(); ++it)
                    if ((*it)->Type == wanted.ItemType) {
                        found = it;
                        break;
                    }
            if (found == pool.end())
                continue; // no placement of this kind: the level has one item fewer
            chosen.push_back(*found);
            pool.erase(found);
        }
    }
    for (Components::StealItem* item : chosen)
        item->Initialize(true, camera);
    for (Components::StealItem* item : pool)
        item->Initialize(false, camera);
    StartItemCount = static_cast<std::int32_t>(chosen.size());
}

} // namespace Game::Level
