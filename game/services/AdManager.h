#pragma once
// AdManager: the one facade through which the game shows advertisements
// (interstitials between levels, rewarded videos, the banner). It hides the
// provider (IAdProvider.h) behind it, keeps the minimum interval between
// interstitials, turns the provider's callbacks into the game's ad events,
// reports impressions and results to analytics and draws the white strip
// behind the banner.
//
// How a screen shows a rewarded video:
//
//     if (!ads.IsRewardedReady()) { InfoText::Instance->Show(InfoText::Type::NoRewarded); return; }
//     ads.OnRewardedResult.InvokeOnce += {this, &MyScreen::OnRewardedResult};
//     _sentId = ads.ShowRewardedAd(RewardedRequest("shop", "item", itemId));
//
//     void MyScreen::OnRewardedResult(AdResult result, RewardedRequest request) {
//         if (request.Id != _sentId) return; // not the show this screen asked for
//         if (result == AdResult::Completed) ... pay ...; else ... give the buttons back ...
//     }
//
// Every show ends in exactly one result, on the main thread, carrying the
// request that was shown with its Id (the value ShowRewardedAd returned). A
// provider that never answers cannot hold a later screen hostage: a show with
// no answer for UnansweredSeconds (or still on screen after ShownSeconds) ends
// as DisplayFailed, and an answer that comes after that is dropped. Only one
// rewarded video is in flight at a time: IsRewardedReady() is false meanwhile,
// and a ShowRewardedAd made anyway ends at once in DisplayFailed. The result
// may arrive before ShowRewardedAd returns (a provider that fails at once):
// a screen that needs the id inside its handler reads NextRequestId() before
// the call. Interstitials work alike (ShowInterstitialAd returns the id;
// a refused one reports TimerFail with the refused request).
//
// Which provider Initialize makes: by default EditorAds (the on-screen
// simulator) on desktop and OstrelProvider on phones. Tests install their own
// with SetProviderFactory, e.g. the scripted one in tests/support/FakeAdProvider.h:
//
//     FakeAdProvider* fake = nullptr;
//     AdManager::SetProviderFactory([&] { auto p = std::make_unique<FakeAdProvider>(); fake = p.get(); return
//     p; });
//     ... AdManager::SetProviderFactory({}); // back to the default at the end
//
// Main thread only.

#include "foundation/ZephEvent.h"
#include "services/AdTypes.h"

#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Canvas;
}
namespace Game::Config {
struct ConfigData;
}
namespace Game::Components {
class InternetConnection;
}
namespace Helpers::Config {
enum class EnvironmentType : std::int32_t;
}
namespace Helpers::Utils {
class ZephTaskHost;
}

namespace Helpers::Ads {

class IAdProvider;

class AdManager {
public:
    template <class... A> using ZephEvent = Helpers::Utils::ZephEvents::ZephEvent<A...>;
    using ProviderFactory = std::function<std::unique_ptr<IAdProvider>()>;

    // Seconds of real time a show may go without any answer from the provider
    // (neither started nor ended) before it ends as DisplayFailed.
    static constexpr float UnansweredSeconds = 5.f;
    // Seconds of real time a show may stay on screen without ending before it ends as DisplayFailed.
    static constexpr float ShownSeconds = 600.f;
    // Requests() keeps this many of the latest entries.
    static constexpr std::size_t RequestRecordLimit = 64;

    explicit AdManager(Game::Components::InternetConnection* internetConnection = nullptr);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;
    // The last constructed manager (null once it is gone).
    static AdManager* Instance;

    ZephEvent<AdFormat> OnAdRequestSent;   // a load was asked of the provider
    ZephEvent<AdFormat> OnAdRequestFailed; // a load was refused: no network
    ZephEvent<RewardedRequest> OnRewardedStarted;
    ZephEvent<AdResult, RewardedRequest> OnRewardedResult;
    ZephEvent<InterstitialRequest> OnInterstitialStarted;
    ZephEvent<AdResult, InterstitialRequest> OnInterstitialResult;

    // Makes and starts the provider; the interstitial interval starts now
    // (InterTimer seconds of real time must pass before the first one).
    void Initialize(const std::string& userId, const Game::Config::ConfigData& configData,
                    Helpers::Config::EnvironmentType environmentType);
    void Initialize(const std::string& userId, float interTimerSeconds,
                    Helpers::Config::EnvironmentType environmentType);

    // Shows an interstitial when the interval has passed and one is ready; otherwise
    // reports TimerFail (with this request) at once. Returns the request's id.
    AdRequestId ShowInterstitialAd(const InterstitialRequest& interRequest);
    void LoadInterstitialAd();
    void LoadRewardedAd();
    // The provider can show a rewarded video now (false without a provider or while one is in flight).
    bool IsRewardedReady() const;
    // Shows a rewarded video; its one result comes through OnRewardedResult. Returns the request's id.
    AdRequestId ShowRewardedAd(const RewardedRequest& rewardedRequest);
    // The id the next show will carry.
    AdRequestId NextRequestId() const { return _nextRequestId; }
    // Banner on and off. Before the provider is ready, ShowBanner waits for it (once per call).
    void ShowBanner();
    void HideBanner();

    bool BannerShown() const { return _bannerShown; }
    bool SdkInitialized() const { return _sdkInitialized; }
    // A show of that format is in flight (asked and not yet ended).
    bool IsShowing(AdFormat format) const;
    IAdProvider* Provider() const { return _adProvider.get(); }
    // The white strip's canvas, made on the first banner show; null before.
    Engine::GameObject* BannerCanvas() const;
    // What the game asked for, the latest RequestRecordLimit entries in order, for
    // tests and tools: "interstitial:<source>", "rewarded:<source>", "banner", "hide banner".
    const std::vector<std::string>& Requests() const { return _requests; }

    // The provider Initialize makes from now on; an empty factory restores the default.
    static void SetProviderFactory(ProviderFactory factory);

    // Ends shows that went unanswered too long; runs every frame once initialized (tests may call it).
    void CheckUnansweredShows();

private:
    struct Flight {
        bool active = false;  // asked of the provider, not ended
        bool started = false; // the provider said it is on screen
        float since = 0.f;    // real-time clock when asked, or when started
    };

    bool CanShowInterstitial();
    void ResetInterstitialTimer();
    void Record(std::string entry);
    void ShowBannerWhenReady();
    Engine::GameObject& CreateBannerCanvas();
    Engine::Task WatchShows();

    void OnSdkReady();
    void OnProviderInterstitialStarted();
    void OnProviderInterstitialClosed(AdResult result);
    void OnProviderRewardedStarted();
    void OnProviderRewardedResult(AdResult result);
    void EndInterstitial(AdResult result);
    void EndRewarded(AdResult result);

    std::unique_ptr<IAdProvider> _adProvider;
    [[maybe_unused]] Game::Components::InternetConnection* _internetConnection = nullptr; // kept, not read
    InterstitialRequest _currentInterRequest;
    RewardedRequest _currentRewardedRequest;
    Engine::Ref<Engine::UI::Canvas> _bannerCanvas;
    float _interThreshold = 0.f; // seconds, from ConfigData.InterTimer
    float _lastInterTime = 0.f;  // real-time clock when the interval last restarted
    bool _sdkInitialized = false;
    std::vector<std::function<void()>> _sdkInitCallback; // calls waiting for the SDK
    bool _bannerShown = false;
    Flight _inter;
    Flight _rewarded;
    AdRequestId _nextRequestId = 1;
    std::vector<std::string> _requests;
    Engine::TaskHandle _watch;
    Engine::Ref<Helpers::Utils::ZephTaskHost> _host; // runs _watch
};

} // namespace Helpers::Ads
