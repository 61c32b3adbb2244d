#pragma once
// OstrelProvider: the provider that drives the ad-mediation SDK on devices
// (Engine::Sdk::AdMediation). It starts the SDK with the ad unit identifiers
// of the environment (the product's own in Production, test units of its own
// otherwise) and turns the SDK's callbacks into the provider events. The SDK
// loads by itself, so the load calls do nothing; the placement is not passed on.
//
// Outcomes: failed -> DisplayFailed, skipped -> Skipped, finished -> Completed;
// an outcome the SDK adds later is a failure to show (DisplayFailed), so a
// screen waiting for it always gets its buttons back. A closed interstitial is
// Completed.

#include "services/IAdProvider.h"

#include <Engine/Sdk/AdMediation.h>
#include <array>
#include <string_view>

namespace Helpers::Ads {

class OstrelProvider final : public IAdProvider {
public:
    // Test ad units for Local and Development, one per format.
    static constexpr std::string_view TestRewardedAdUnitId = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
    static constexpr std::string_view TestBannerAdUnitId = "f0e1d2c3b4a5968778695a4b3c2d1e0f";
    static constexpr std::string_view TestInterstitialAdUnitId = "1234567890abcdef1234567890abcdef";

    // `sdk`: the SDK to drive; null uses Engine::Sdk::AdMediation::Instance() at OnInitialize.
    explicit OstrelProvider(Engine::Sdk::AdMediation* sdk = nullptr) : _ostrelManager(sdk) {}
    ~OstrelProvider() override;

    void OnInitialize(AdManager& adManager, const std::string& userId,
                      Helpers::Config::EnvironmentType environmentType) override;
    bool IsInterstitialReady() override;
    bool IsRewardedReady() override;
    void LoadInterstitialAd() override {}
    void LoadRewardedAd() override {}
    void ShowRewardedAd(std::string_view placement) override;
    void ShowInterstitialAd(std::string_view placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    // The game's result for an outcome of the SDK.
    static AdResult ResultOf(Engine::Sdk::RewardedOutcome outcome);

private:
    void Unsubscribe();
    Engine::Sdk::AdMediation* _ostrelManager = nullptr;
    Engine::Sdk::AdMediation::ListenerId _started = 0, _result = 0, _closed = 0;
};

} // namespace Helpers::Ads
