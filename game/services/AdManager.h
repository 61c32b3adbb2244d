#pragma once
// The advertisement facade, as far as the level flow reaches it: the banner
// and interstitials between levels. No ad network is linked in this build, so
// requests are recorded and answered at once: an interstitial is refused with
// TimerFail, a rewarded video is not ready. The shared request and result
// types are the ones the screens and providers use.

#include "foundation/EnumNames.h"
#include "foundation/ZephEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Helpers::Ads {

enum class AdFormat : std::int32_t { None = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

enum class AdResult : std::int32_t {
    Skipped = 0,       // the rewarded video was closed before it finished
    Completed = 1,     // the advertisement ran to its end
    DisplayFailed = 2, // it could not be shown
    TimerFail = 3      // an interstitial refused: interval not passed or none ready
};

struct RewardedRequest {
    RewardedRequest() = default;
    RewardedRequest(std::string source, std::string rewardType, std::string itemId)
        : Source(std::move(source)), RewardType(std::move(rewardType)), ItemId(std::move(itemId)) {}
    std::string Source;     // placement: "success_view", "shop", "progress_view", "debug"
    std::string RewardType; // "coin", "item", "debug"
    std::string ItemId;     // accessory id for "item"
};

struct InterstitialRequest {
    InterstitialRequest() = default;
    explicit InterstitialRequest(std::string source) : Source(std::move(source)) {}
    std::string Source; // placement: "level_complete", "debug"
};

class AdManager {
public:
    template <class... A>
    using ZephEvent = Helpers::Utils::ZephEvents::ZephEvent<A...>;

    AdManager();
    ~AdManager();
    static AdManager* Instance;

    ZephEvent<AdFormat> OnAdRequestSent;
    ZephEvent<AdFormat> OnAdRequestFailed;
    ZephEvent<RewardedRequest> OnRewardedStarted;
    ZephEvent<AdResult, RewardedRequest> OnRewardedResult;
    ZephEvent<InterstitialRequest> OnInterstitialStarted;
    ZephEvent<AdResult, InterstitialRequest> OnInterstitialResult;

    // Refused at once (TimerFail) while no ad network is linked.
    void ShowInterstitialAd(const InterstitialRequest& request);
    // Always false while no ad network is linked.
    bool IsRewardedReady() const { return false; }
    // Reports DisplayFailed at once while no ad network is linked.
    void ShowRewardedAd(const RewardedRequest& request);
    void ShowBanner();
    void HideBanner();
    bool BannerShown() const { return _bannerShown; }

    // What the game asked for, in order, for tests and tools: "interstitial:<source>", "banner", ...
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    std::vector<std::string> _requests;
    bool _bannerShown = false;
};

} // namespace Helpers::Ads

HALLPASS_ENUM_NAMES(Helpers::Ads::AdResult, {Helpers::Ads::AdResult::Skipped, "Skipped"},
                    {Helpers::Ads::AdResult::Completed, "Completed"},
                    {Helpers::Ads::AdResult::DisplayFailed, "DisplayFailed"},
                    {Helpers::Ads::AdResult::TimerFail, "TimerFail"})
