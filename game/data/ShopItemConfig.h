#pragma once
// One hand accessory of the shop catalogue.

#include <cstdint>
#include <string>

namespace Game::Config {

struct ShopItemConfig {
    std::string Id;                 // "id": matches ShopItemData::Id and the accessory component's id
    std::int32_t Price = 0;         // "price": coins
    bool IsRewarded = false;        // "is_rewarded": unlocked by advertisements instead of coins
    std::int32_t AdCount = 0;       // "ad_count": advertisements needed when IsRewarded
    std::int32_t ShopOrder = 0;     // "shop_order": position in the shop
    bool ProgressActive = false;    // "progress_active": can be unlocked gradually over won levels
    std::int32_t ProgressOrder = 0; // "progress_order": order in which gradual unlocking offers accessories
    std::int32_t ProgressLevelCount = 0; // "progress_level_count": won levels that gradual unlocking takes
};

} // namespace Game::Config
