#pragma once
// The player's state of one hand accessory, an entry of UserProgress.

#include "data/ShopItemConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Helpers::User {

struct ShopItemData {
    ShopItemData() = default;
    explicit ShopItemData(std::string id) : Id(std::move(id)) {}

    std::string Id;                  // "id": the accessory id; "empty" is the bare hand
    bool Owned = false;              // "owned"
    bool Selected = false;           // "selected": the accessory worn
    std::int32_t WatchedAdCount = 0; // "watched_ad_count": rewarded advertisements watched toward it
    std::int32_t ProgressStartLevel =
        0; // "progress_start_level": level at which gradual unlocking began; 0: not begun
    bool ProgressCompleted = false; // "progress_completed": gradual unlocking has finished
    bool Preview = false;           // runtime only: the accessory shown on the hand now
    std::shared_ptr<Game::Config::ShopItemConfig>
        Config; // runtime only: its catalogue entry, set by the accessory
};

} // namespace Helpers::User
