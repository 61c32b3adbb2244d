#pragma once
// A scripted advertisement provider for tests of anything that shows
// advertisements (the ad manager, screens, the bot). It shows nothing: a test
// decides when and how each show ends.
//
// Install it before AdManager::Initialize and restore the default after:
//
//     FakeAdProviderInstall fake;       // AdManager::Initialize now makes a FakeAdProvider
//     adManager.Initialize("user", 0.f, EnvironmentType::Local);
//     fake->ReadySdk();                 // OnSdkInitialized (a fake starts unready unless told)
//     ... screen calls ShowRewardedAd ...
//     fake->Complete();                 // or Skip(), Fail(), Answer(AdResult) - or nothing at all
//
// Every show raises its started event at once when the format is ready
// (SetRewardedReady / SetInterstitialReady, both true by default), as a real
// SDK would; a show of an unready format raises nothing until the test answers.

#include "services/AdManager.h"
#include "services/IAdProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Helpers::Ads {

class FakeAdProvider final : public IAdProvider {
public:
    // What the manager asked, the latest CallLimit in order: "init:<user>", "show rewarded:<placement>",
    // "show interstitial:<placement>", "banner", "hide banner", "load interstitial", "load rewarded".
    std::vector<std::string> calls;
    static constexpr std::size_t CallLimit = 64;
    bool sdkReadyAtOnce = false; // raise OnSdkInitialized inside OnInitialize

    void OnInitialize(AdManager&, const std::string& userId, Helpers::Config::EnvironmentType) override {
        Note("init:" + userId);
        if (sdkReadyAtOnce)
            OnSdkInitialized.SafeInvoke();
    }
    bool IsInterstitialReady() override { return _interReady; }
    bool IsRewardedReady() override { return _rewardedReady; }
    void LoadInterstitialAd() override { Note("load interstitial"); }
    void LoadRewardedAd() override { Note("load rewarded"); }
    void ShowRewardedAd(std::string_view placement) override {
        Note("show rewarded:" + std::string(placement));
        _showing = AdFormat::Rewarded;
        if (_rewardedReady)
            OnRewardedStarted.SafeInvoke();
    }
    void ShowInterstitialAd(std::string_view placement) override {
        Note("show interstitial:" + std::string(placement));
        _showing = AdFormat::Interstitial;
        if (_interReady)
            OnInterstitialStarted.SafeInvoke();
    }
    void ShowBanner() override { Note("banner"); }
    void HideBanner() override { Note("hide banner"); }

    // Script ------------------------------------------------------------------------
    void ReadySdk() { OnSdkInitialized.SafeInvoke(); }
    void SetRewardedReady(bool ready) { _rewardedReady = ready; }
    void SetInterstitialReady(bool ready) { _interReady = ready; }
    // The format of the last show asked (None before any).
    AdFormat Showing() const { return _showing; }
    // Ends the last show with `result` (even one already answered: a misbehaving SDK).
    void Answer(AdResult result) {
        if (_showing == AdFormat::Interstitial)
            OnInterstitialClosed.SafeInvoke(result);
        else if (_showing == AdFormat::Rewarded)
            OnRewardedResult.SafeInvoke(result);
    }
    void Complete() { Answer(AdResult::Completed); }
    void Skip() { Answer(AdResult::Skipped); }
    void Fail() { Answer(AdResult::DisplayFailed); }
    // Never answering is simply not calling any of the above.

private:
    void Note(std::string call) {
        if (calls.size() >= CallLimit)
            calls.erase(calls.begin());
        calls.push_back(std::move(call));
    }
    bool _interReady = true;
    bool _rewardedReady = true;
    AdFormat _showing = AdFormat::None;
};

// Installs FakeAdProvider as what AdManager::Initialize makes, for the life of this object.
class FakeAdProviderInstall {
public:
    FakeAdProviderInstall() {
        AdManager::SetProviderFactory([this] {
            auto p = std::make_unique<FakeAdProvider>();
            _made = p.get();
            return p;
        });
    }
    ~FakeAdProviderInstall() { AdManager::SetProviderFactory({}); }
    FakeAdProviderInstall(const FakeAdProviderInstall&) = delete;
    FakeAdProviderInstall& operator=(const FakeAdProviderInstall&) = delete;

    // The provider made by the last Initialize (null before); owned by that AdManager.
    FakeAdProvider* get() const { return _made; }
    FakeAdProvider* operator->() const { return _made; }

private:
    FakeAdProvider* _made = nullptr;
};

} // namespace Helpers::Ads
