#pragma once
// The player's progress: level, coins, accessory states and a few identifiers.
// Owned by the player data manager; stored in the save file.

#include "data/ShopItemData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Helpers::User {

struct UserProgress {
    std::int32_t Level = 1;      // "level": the level the player is on, 1-based, without upper bound
    std::int32_t CoinAmount = 0; // "coin": coin balance
    // "shop_item_datas": one entry per accessory id looked up, in order of first look-up; never removed.
    std::vector<std::shared_ptr<ShopItemData>> ShopItemDatas;
    std::string UserId;          // "user_id": the device identifier taken at registration
    std::string AdvertisementId; // "advertisement_id": nothing sets it
    std::string AppsflyerId;     // "apps_flyer_id": nothing sets it
    std::string
        LastAskedAppVersion; // "last_asked_version": target version the update popup was last shown for
};

} // namespace Helpers::User
