/*
 * Adapts the ad-mediation SDK's listeners to the provider events. OnInitialize settles which SDK
 * instance to use, registers the listeners and starts the SDK. The show calls raise the started
 * events themselves and then hand over to the SDK, whose listeners later bring back the end. Until
 * an SDK is set, the ready queries answer false and the show and banner calls do nothing. The
 * listeners capture this object, so they have to be removed before it goes away, which the
 * destructor does through Unsubscribe.
 */
#include "services/OstrelProvider.h"

#include "data/Constants.h"
#include "data/EnvironmentType.h"

#include <Engine/Core/World.h>
#include <string>
#include <vector>

namespace Helpers::Ads {

namespace {
// Copies the constant views into owned strings, the form in which the unit lists are handed to
// Initialize.
template <std::size_t N> std::vector<std::string> Ids(const std::array<std::string_view, N>& ids) {
    return std::vector<std::string>(ids.begin(), ids.end());
}
} // namespace

OstrelProvider::~OstrelProvider() {
    Unsubscribe();
}

void OstrelProvider::Unsubscribe() {
    if (!_ostrelManager)
        return;
    if (_started)
        _ostrelManager->RemoveStartedListener(_started);
    if (_result)
        _ostrelManager->RemoveRewardedResultListener(_result);
    if (_closed)
        _ostrelManager->RemoveInterstitialClosedListener(_closed);
    // An id of 0 means "not registered", so a second Unsubscribe, such as the destructor's,
    // removes nothing twice.
    _started = _result = _closed = 0;
}

AdResult OstrelProvider::ResultOf(Engine::Sdk::RewardedOutcome outcome) {
    switch (outcome) {
    case Engine::Sdk::RewardedOutcome::Failed:
        return AdResult::DisplayFailed;
    case Engine::Sdk::RewardedOutcome::Skipped:
        return AdResult::Skipped;
    case Engine::Sdk::RewardedOutcome::Finished:
        return AdResult::Completed;
    }
    return AdResult::DisplayFailed; // an outcome we do not know: the video was not shown to its end
}

void OstrelProvider::OnInitialize(AdManager&, const std::string&,
                                  Helpers::Config::EnvironmentType environmentType) {
    // An SDK given to the constructor is kept; the shared instance is only the default.
    if (!_ostrelManager)
        _ostrelManager = &Engine::Sdk::AdMediation::Instance();
    if (Engine::World* world = Engine::World::Current())
        Engine::Sdk::AdMediation::AttachToWorld(*world);
    // A repeated OnInitialize drops the earlier listeners first; otherwise one outcome would raise
    // its event twice.
    Unsubscribe();
    // Added before Initialize below, so a start reported from inside that call is still heard.
    _started = _ostrelManager->AddStartedListener([this](std::string_view) {
        OnSdkInitialized.SafeInvoke();
        // Once: the SDK starts once per run.
        if (_started) {
            _ostrelManager->RemoveStartedListener(_started);
            _started = 0;
        }
    });
    using Game::Config::Constants;
    const bool production = environmentType == Helpers::Config::EnvironmentType::Production;
    const std::vector<std::string> rewarded =
        production ? Ids(Constants::OstrelRewardedAdUnitIds)
                   : std::vector<std::string>{std::string(TestRewardedAdUnitId)};
    const std::vector<std::string> banner = production
                                                ? Ids(Constants::OstrelBannerAdUnitIds)
                                                : std::vector<std::string>{std::string(TestBannerAdUnitId)};
    const std::vector<std::string> inter =
        production ? Ids(Constants::OstrelInterstitialAdUnitIds)
                   : std::vector<std::string>{std::string(TestInterstitialAdUnitId)};
    _ostrelManager->Initialize(rewarded, banner, inter, Engine::Sdk::SdkLogLevel::None);
    _result = _ostrelManager->AddRewardedResultListener(
        [this](Engine::Sdk::RewardedOutcome outcome) { OnRewardedResult.SafeInvoke(ResultOf(outcome)); });
    // This callback carries no outcome, so every close is passed on as Completed.
    _closed = _ostrelManager->AddInterstitialClosedListener(
        [this] { OnInterstitialClosed.SafeInvoke(AdResult::Completed); });
}

bool OstrelProvider::IsInterstitialReady() {
    return _ostrelManager && _ostrelManager->IsInterstitialReady();
}
bool OstrelProvider::IsRewardedReady() {
    return _ostrelManager && _ostrelManager->IsRewardedVideoAvailable();
}

void OstrelProvider::ShowInterstitialAd(std::string_view) {
    if (!_ostrelManager)
        return;
    // The started event goes out before the SDK is called, so a close reported from inside
    // ShowInterstitial still comes second.
    if (_ostrelManager->IsInterstitialReady())
        OnInterstitialStarted.SafeInvoke();
    _ostrelManager->ShowInterstitial(); // also when not ready: the SDK answers with its closed callback
}

void OstrelProvider::ShowRewardedAd(std::string_view) {
    if (!_ostrelManager)
        return;
    // The same order as for interstitials. With no video available there is no started event, and
    // the SDK's "failed" reaches the game as DisplayFailed through ResultOf.
    if (_ostrelManager->IsRewardedVideoAvailable())
        OnRewardedStarted.SafeInvoke();
    _ostrelManager->ShowRewardedVideo(); // also when none is available: the SDK answers "failed"
}

void OstrelProvider::ShowBanner() {
    // Loading is the only step taken to show the banner; no separate show call follows.
    if (_ostrelManager)
        _ostrelManager->LoadBanner();
}

void OstrelProvider::HideBanner() {
    if (_ostrelManager)
        _ostrelManager->HideBanner();
}

} // namespace Helpers::Ads
