#pragma once
// The shop catalogue, content block "shop_config".

#include "data/ShopItemConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Game::Config {

struct ShopConfig {
    // "ad_button_reward": coins paid for an advertisement watched from the shop's reward button.
    std::int32_t AdButtonReward = 0;
    // "items": the catalogue; entries are shared with the accessories' data.
    std::vector<std::shared_ptr<ShopItemConfig>> Items;

    // The first entry whose Id equals `id` (exact comparison), or null.
    std::shared_ptr<ShopItemConfig> GetConfigFor(std::string_view id) const {
        for (const auto& item : Items)
            if (item && item->Id == id)
                return item;
        return nullptr;
    }
};

} // namespace Game::Config
