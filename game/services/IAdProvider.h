#pragma once
// IAdProvider: what AdManager asks of an advertisement back end. Two live in
// the game: OstrelProvider (the ad-mediation SDK, on devices) and EditorAds
// (the on-screen simulator every desktop run uses). Tests use the scripted
// FakeAdProvider of tests/support.
//
// The contract AdManager relies on, and that every provider keeps:
//   - all calls and events on the main thread;
//   - OnSdkInitialized once, when the provider is ready (it may be later than OnInitialize);
//   - after ShowInterstitialAd / ShowRewardedAd: OnInterstitialStarted / OnRewardedStarted
//     when the advertisement is on screen (never for one that cannot be shown), then exactly
//     one OnInterstitialClosed / OnRewardedResult when it ends or fails to show.
// AdManager still guards against a provider that breaks it (a missing or a second result).

#include "foundation/ZephEvent.h"
#include "services/AdTypes.h"

#include <string>
#include <string_view>

namespace Helpers::Config {
enum class EnvironmentType : std::int32_t;
}

namespace Helpers::Ads {

class AdManager;

class IAdProvider {
public:
    template <class... A> using ZephEvent = Helpers::Utils::ZephEvents::ZephEvent<A...>;

    virtual ~IAdProvider() = default;

    ZephEvent<> OnSdkInitialized;             // the SDK is ready
    ZephEvent<> OnInterstitialStarted;        // an interstitial began to show
    ZephEvent<AdResult> OnInterstitialClosed; // an interstitial ended
    ZephEvent<> OnRewardedStarted;            // a rewarded video began to show
    ZephEvent<AdResult> OnRewardedResult;     // a rewarded video ended

    // Starts the SDK for the user and environment.
    virtual void OnInitialize(AdManager& adManager, const std::string& userId,
                              Helpers::Config::EnvironmentType environmentType) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void LoadRewardedAd() = 0;
    // `placement` is the request's Source.
    virtual void ShowRewardedAd(std::string_view placement) = 0;
    virtual void ShowInterstitialAd(std::string_view placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace Helpers::Ads
