/*
 * Builds the record of a level and works out its multiplied earnings.
 */
#include "level/LevelData.h"

#include "data/ConfigData.h"

namespace Game::Level {

LevelData::LevelData(std::shared_ptr<const Config::ConfigData> config, std::int32_t level,
                     std::shared_ptr<const ::Game::Level::LevelContentData> content, std::int32_t coinAmount)
    : Level(level), LevelContentData(std::move(content)), InitialCoinAmount(coinAmount),
      _config(std::move(config)) {}

std::int32_t LevelData::EarningsWithRewarded() const {
    // Without a configuration the factor is 1. With a multiplier of 3, earnings of 100 become 300.
    const std::int32_t multiplier = _config ? _config->RewardedMultiplier : 1;
    return EarningsInLevel * multiplier;
}

} // namespace Game::Level
