#pragma once
// Every tunable value of the game, built once at start-up by
// GameConfigManager and then shared read-only. Only ConfigVersion,
// LatestVersion and NotificationDatas come from the configuration document;
// the rest is filled from remote values and content blocks.

#include "data/LatestVersionData.h"
#include "data/NotificationData.h"
#include "data/ShopConfig.h"
#include "level/LevelContentData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Config {

struct ConfigData {
    // Seconds between interstitial advertisements; remote "inter_timer" (default 30).
    std::int32_t InterTimer = 30;
    // Multiplier of the level earnings for the rewarded claim; 3, never changed.
    std::int32_t RewardedMultiplier = 3;
    // Seconds before the success screen's claim button shows; remote "claim_button_delay" (default 5).
    std::int32_t ClaimButtonDelay = 0;
    // Seconds before the success screen's no-thanks button shows; remote "no_thanks_delay" (default 8).
    std::int32_t NoThanksDelay = 0;
    // Seconds before the progress screen's skip button shows; remote "progress_miss_button_delay" (default
    // 3).
    std::int32_t ProgressMissButtonDelay = 0;
    // Whether the success screen offers the rewarded claim; remote "claim_rewarded_enabled" (default true).
    bool ClaimRewardedEnabled = false;
    // The configured levels; content block "level_content_data".
    std::vector<std::shared_ptr<Game::Level::LevelContentData>> ContentData;
    // The shop catalogue; content block "shop_config".
    std::shared_ptr<Game::Config::ShopConfig> ShopConfig;
    // Document "version": prefix, colon, number (cfg:14).
    std::string ConfigVersion;
    // Document "latest_version"; nothing when the document has none.
    std::optional<Helpers::Config::LatestVersionData> LatestVersion;
    // Document "notification_data": local notifications to schedule.
    std::vector<NotificationData> NotificationDatas;
};

} // namespace Game::Config
