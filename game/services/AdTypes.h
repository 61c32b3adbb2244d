#pragma once
// The advertisement types shared by the ad manager, its providers and the
// screens: formats, results and the two request records.

#include "foundation/EnumNames.h"

#include <cstdint>
#include <string>

namespace Helpers::Ads {

enum class AdFormat : std::int32_t { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

enum class AdResult : std::int32_t {
    Skipped = 0,       // the rewarded video was closed before it finished
    Completed = 1,     // the advertisement ran to its end (an interstitial reports this whenever it closes)
    DisplayFailed = 2, // it could not be shown
    TimerFail = 3      // an interstitial refused: interval not passed or none ready; AdManager's own
};

// Which show a result belongs to: AdManager numbers every show it accepts
// (1, 2, ...); 0 is a request that was never shown.
using AdRequestId = std::uint64_t;

struct RewardedRequest {
    RewardedRequest() = default;
    RewardedRequest(std::string source, std::string rewardType, std::string itemId)
        : Source(std::move(source)), RewardType(std::move(rewardType)), ItemId(std::move(itemId)) {}
    std::string Source;     // placement: "success_view", "shop", "progress_view", "debug"
    std::string RewardType; // "coin", "item", "debug"
    std::string ItemId;     // accessory id for "item", otherwise empty
    AdRequestId Id = 0;     // set by AdManager::ShowRewardedAd on the copy it reports back
    bool operator==(const RewardedRequest&) const = default;
};

struct InterstitialRequest {
    InterstitialRequest() = default;
    explicit InterstitialRequest(std::string source) : Source(std::move(source)) {}
    std::string Source; // placement: "level_complete", "debug"
    AdRequestId Id = 0; // set by AdManager::ShowInterstitialAd on the copy it reports back
    bool operator==(const InterstitialRequest&) const = default;
};

} // namespace Helpers::Ads

HALLPASS_ENUM_NAMES(Helpers::Ads::AdResult, {Helpers::Ads::AdResult::Skipped, "Skipped"},
                    {Helpers::Ads::AdResult::Completed, "Completed"},
                    {Helpers::Ads::AdResult::DisplayFailed, "DisplayFailed"},
                    {Helpers::Ads::AdResult::TimerFail, "TimerFail"})
HALLPASS_ENUM_NAMES(Helpers::Ads::AdFormat, {Helpers::Ads::AdFormat::None, "None"},
                    {Helpers::Ads::AdFormat::Banner, "Banner"},
                    {Helpers::Ads::AdFormat::Interstitial, "Interstitial"},
                    {Helpers::Ads::AdFormat::Rewarded, "Rewarded"})
