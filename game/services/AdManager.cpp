#include "services/AdManager.h"

#include "foundation/LogManager.h"

namespace Helpers::Ads {

AdManager* AdManager::Instance = nullptr;

AdManager::AdManager() { Instance = this; }

AdManager::~AdManager() {
    if (Instance == this)
        Instance = nullptr;
}

void AdManager::ShowInterstitialAd(const InterstitialRequest& request) {
    _requests.push_back("interstitial:" + request.Source);
    LogSystem::LogManager::Log(this, "Interstitial requested from " + request.Source);
    OnInterstitialResult.SafeInvoke(AdResult::TimerFail, request);
}

void AdManager::ShowRewardedAd(const RewardedRequest& request) {
    _requests.push_back("rewarded:" + request.Source);
    OnRewardedResult.SafeInvoke(AdResult::DisplayFailed, request);
}

void AdManager::ShowBanner() {
    _requests.push_back("banner");
    _bannerShown = true;
}

void AdManager::HideBanner() {
    _requests.push_back("hide banner");
    _bannerShown = false;
}

} // namespace Helpers::Ads
