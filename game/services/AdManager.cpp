/*
 * Runs the game's interstitials, rewarded videos and banner through one replaceable provider. Each
 * of the two full-screen formats has a single flight record: a show fills it and stores the
 * request before asking the provider, the started callback restarts its clock, and the closing
 * callback or the per-frame watch empties it and raises the result event. Both formats share the
 * interval clock, so the end of either one postpones the next interstitial. Initialize has to run
 * before a show can reach a provider, and banner shows wait in a queue until the SDK reports
 * ready.
 */
#include "services/AdManager.h"

#include "data/ConfigData.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "foundation/ZephUtils.h"
#include "services/AnalyticsManager.h"
#include "services/EditorAds.h"
#include "services/IAdProvider.h"
#include "services/OstrelProvider.h"
#include "ui/SafeAreaUtil.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>

namespace Helpers::Ads {

using Helpers::Utils::Extensions;
using LogSystem::LogManager;

AdManager* AdManager::Instance = nullptr;

namespace {
// Built on first use, so a factory can be installed before any manager exists, whatever order
// statics are initialized in. The reference lets SetProviderFactory assign through it.
AdManager::ProviderFactory& Factory() {
    static AdManager::ProviderFactory factory;
    return factory;
}

std::unique_ptr<IAdProvider> MakeDefaultProvider() {
    // The ad-mediation SDK exists on phones only; every desktop run uses the simulator.
    if (Engine::Platform::IsMobile())
        return std::make_unique<OstrelProvider>();
    return std::make_unique<EditorAds>();
}

// One clock for the interval and the flight deadlines. Stored times are later subtracted from a
// fresh reading, so they all have to come from here.
float Now() {
    return Engine::Time::RealtimeSinceStartup();
}

// What the game knows how to act on; anything else a provider reports is a failed show.
AdResult Known(AdResult result) {
    switch (result) {
    case AdResult::Skipped:
    case AdResult::Completed:
    case AdResult::DisplayFailed:
        return result;
    // TimerFail lands here too: it is the manager's own verdict on a refused interstitial, so a
    // provider may not report it.
    default:
        return AdResult::DisplayFailed;
    }
}

// Null until AnalyticsManager::Initialize has run, which is why callers test the pointer before
// reporting.
Game::Managers::AnalyticsManager* Analytics() {
    return Game::Managers::AnalyticsManager::Instance();
}
} // namespace

AdManager::AdManager(Game::Components::InternetConnection* internetConnection)
    : _internetConnection(internetConnection) {
    Instance = this;
    _requests.reserve(RequestRecordLimit);
}

AdManager::~AdManager() {
    // The watch task runs on this object, so it has to stop before the members go. The host is
    // held by reference only and may already be gone.
    if (_watch)
        if (Helpers::Utils::ZephTaskHost* host = _host.Get())
            host->StopTimer(_watch);
    if (_adProvider) {
        // The handlers are bound to this object, so they are detached while the provider is still
        // alive; these pairs must match the subscriptions in Initialize.
        _adProvider->OnSdkInitialized -= {this, &AdManager::OnSdkReady};
        _adProvider->OnInterstitialStarted -= {this, &AdManager::OnProviderInterstitialStarted};
        _adProvider->OnInterstitialClosed -= {this, &AdManager::OnProviderInterstitialClosed};
        _adProvider->OnRewardedStarted -= {this, &AdManager::OnProviderRewardedStarted};
        _adProvider->OnRewardedResult -= {this, &AdManager::OnProviderRewardedResult};
    }
    // A manager constructed later has already taken over Instance, and destroying the older one
    // must not clear it.
    if (Instance == this)
        Instance = nullptr;
}

void AdManager::SetProviderFactory(ProviderFactory factory) {
    Factory() = std::move(factory);
}

// Takes the interval from the configuration, in whole seconds, and leaves the work to the overload
// below.
void AdManager::Initialize(const std::string& userId, const Game::Config::ConfigData& configData,
                           Helpers::Config::EnvironmentType environmentType) {
    Initialize(userId, static_cast<float>(configData.InterTimer), environmentType);
}

void AdManager::Initialize(const std::string& userId, float interTimerSeconds,
                           Helpers::Config::EnvironmentType environmentType) {
    // A second call changes nothing, not even the interval. After a factory that returned null,
    // _adProvider is still empty, so Initialize can be tried again.
    if (_adProvider) {
        LogManager::LogWarning(this, "Initialize called again; the provider is kept");
        return;
    }
    _adProvider = Factory() ? Factory()() : MakeDefaultProvider();
    if (!_adProvider) {
        LogManager::LogError(this, "The provider factory made no provider; advertisements stay off");
        return;
    }
    // Subscribed before OnInitialize, so a provider that becomes ready inside that call is still
    // heard and the queued banner calls are released.
    _adProvider->OnSdkInitialized += {this, &AdManager::OnSdkReady};
    _adProvider->OnInitialize(*this, userId, environmentType);
    _interThreshold = interTimerSeconds;
    ResetInterstitialTimer();
    _adProvider->OnInterstitialStarted += {this, &AdManager::OnProviderInterstitialStarted};
    _adProvider->OnInterstitialClosed += {this, &AdManager::OnProviderInterstitialClosed};
    _adProvider->OnRewardedStarted += {this, &AdManager::OnProviderRewardedStarted};
    _adProvider->OnRewardedResult += {this, &AdManager::OnProviderRewardedResult};
    // The per-frame watch needs a world to run in. Without one, overdue shows end only when
    // CheckUnansweredShows is called directly.
    if (Engine::World::Current()) {
        Helpers::Utils::ZephTaskHost& host = Helpers::Utils::ZephTaskHost::Instance();
        _host = &host;
        _watch = host.RunTask(WatchShows());
    }
}

// Never finishes by itself; the destructor stops it through the handle kept in _watch.
Engine::Task AdManager::WatchShows() {
    for (;;) {
        CheckUnansweredShows();
        co_await Engine::NextFrame();
    }
}

void AdManager::OnSdkReady() {
    if (_sdkInitialized)
        return;
    // Set before the queue runs, because each queued call goes back through ShowBannerWhenReady,
    // which would queue itself again if the flag were still false.
    _sdkInitialized = true;
    // Calls queued before the SDK was ready; one queued now waits for nothing.
    std::vector<std::function<void()>> waiting = std::move(_sdkInitCallback);
    _sdkInitCallback.clear();
    // Iterates over a local list, so a call that touches _sdkInitCallback cannot invalidate the
    // loop.
    for (auto& call : waiting)
        call();
}

void AdManager::Record(std::string entry) {
    // Drops the oldest entry first, so the size never passes the limit: the 65th entry pushes out
    // the first, and the capacity reserved in the constructor is enough.
    if (_requests.size() >= RequestRecordLimit)
        _requests.erase(_requests.begin());
    _requests.push_back(std::move(entry));
}

void AdManager::ResetInterstitialTimer() {
    _lastInterTime = Now();
}

bool AdManager::CanShowInterstitial() {
    const float elapsed = Now() - _lastInterTime;
    LogManager::Log(this, Extensions::Format("CanShowInterstitial - {0}", elapsed));
    // The comparison is strict: with a threshold of 30 and a last reset at 100, a request at 130
    // is refused and one at 130.5 may pass. The provider pointer is tested before it is used, so a
    // call made before Initialize is refused instead of crashing.
    return elapsed > _interThreshold && _adProvider && !_inter.active && _adProvider->IsInterstitialReady();
}

// For the two full-screen formats this is true from the request on, even before anything is
// visible. None falls through to false.
bool AdManager::IsShowing(AdFormat format) const {
    if (format == AdFormat::Interstitial)
        return _inter.active;
    if (format == AdFormat::Rewarded)
        return _rewarded.active;
    if (format == AdFormat::Banner)
        return _bannerShown;
    return false;
}

// Interstitials ----------------------------------------------------------------------

AdRequestId AdManager::ShowInterstitialAd(const InterstitialRequest& interRequest) {
    // Recorded before the decision, so refused requests appear in the list as well.
    Record("interstitial:" + interRequest.Source);
    InterstitialRequest request = interRequest;
    // Refused requests use up an id too, so the caller can match the TimerFail result to its own
    // call.
    request.Id = _nextRequestId++;
    if (!CanShowInterstitial()) {
        // The refused request is the one reported; the one on screen (if any) is left alone.
        OnInterstitialResult.SafeInvoke(AdResult::TimerFail, request);
        return request.Id;
    }
    // The request and the flight are stored before the provider is called, because it may answer
    // inside that call and the callbacks read both.
    _currentInterRequest = request;
    _inter = {true, false, Now()};
    _adProvider->ShowInterstitialAd(request.Source);
    // Returned from the local copy: a result handler may already have replaced
    // _currentInterRequest with a newer show.
    return request.Id;
}

void AdManager::OnProviderInterstitialStarted() {
    if (!_inter.active || _inter.started)
        return; // not a show of ours, or said twice
    _inter.started = true;
    // Restarts the clock and switches to the longer limit. A show asked for at 100 and started at
    // 103 becomes overdue after 703, no longer after 105.
    _inter.since = Now();
    LogManager::Log(this, "Interstitial on screen for " + _currentInterRequest.Source);
    OnInterstitialStarted.SafeInvoke(_currentInterRequest);
    if (auto* analytics = Analytics())
        analytics->InterstitialImpression(_currentInterRequest);
}

void AdManager::OnProviderInterstitialClosed(AdResult result) {
    // Covers a provider that answers after the watch has already ended the show; passing it on
    // would give one request two results.
    if (!_inter.active) {
        LogManager::LogWarning(this, "An interstitial result with no show in flight was dropped");
        return;
    }
    EndInterstitial(Known(result));
}

void AdManager::EndInterstitial(AdResult result) {
    // The flight is cleared and the interval restarted before the event, so a handler sees no show
    // in flight, and an interstitial it asks for at once is refused by the interval.
    _inter = {};
    ResetInterstitialTimer();
    LogManager::Log(
        this, Extensions::Format("Interstitial for {0} ended: {1}", _currentInterRequest.Source, result));
    OnInterstitialResult.SafeInvoke(result, _currentInterRequest);
}

// Rewarded videos ----------------------------------------------------------------------

bool AdManager::IsRewardedReady() const {
    return _adProvider && !_rewarded.active && _adProvider->IsRewardedReady();
}

AdRequestId AdManager::ShowRewardedAd(const RewardedRequest& rewardedRequest) {
    Record("rewarded:" + rewardedRequest.Source);
    RewardedRequest request = rewardedRequest;
    request.Id = _nextRequestId++;
    // Unlike interstitials, rewarded videos ignore the interval, and provider readiness is not
    // checked here; callers ask IsRewardedReady first.
    if (!_adProvider || _rewarded.active) {
        // Nothing to show it (or one is already in flight): the caller still gets its one result.
        LogManager::LogWarning(this, _adProvider ? "A rewarded video is already in flight; this show fails"
                                                 : "No provider yet; this rewarded show fails");
        OnRewardedResult.SafeInvoke(AdResult::DisplayFailed, request);
        return request.Id;
    }
    _currentRewardedRequest = request;
    // Set before the provider call for the same reason as with interstitials: a failure reported
    // immediately must find an active flight.
    _rewarded = {true, false, Now()};
    _adProvider->ShowRewardedAd(request.Source);
    return request.Id;
}

void AdManager::OnProviderRewardedStarted() {
    // Ignores a start with no flight and a repeated one, so the impression is counted once and the
    // deadline is not pushed back.
    if (!_rewarded.active || _rewarded.started)
        return;
    _rewarded.started = true;
    _rewarded.since = Now();
    LogManager::Log(this, "Rewarded video on screen for " + _currentRewardedRequest.Source);
    OnRewardedStarted.SafeInvoke(_currentRewardedRequest);
    if (auto* analytics = Analytics())
        analytics->RewardedImpression(_currentRewardedRequest);
}

void AdManager::OnProviderRewardedResult(AdResult result) {
    if (!_rewarded.active) {
        LogManager::LogWarning(this, "A rewarded result with no show in flight was dropped");
        return;
    }
    EndRewarded(Known(result));
}

void AdManager::EndRewarded(AdResult result) {
    _rewarded = {};
    // A rewarded video counts as an advertisement just seen, so the interstitial interval starts
    // over, even when the video failed.
    ResetInterstitialTimer();
    LogManager::Log(this, Extensions::Format("Rewarded video for {0} ended: {1}",
                                             _currentRewardedRequest.Source, result));
    // The copy keeps the analytics call below on the finished show after a handler's new
    // ShowRewardedAd has overwritten _currentRewardedRequest.
    const RewardedRequest request = _currentRewardedRequest; // a handler may start the next show
    OnRewardedResult.SafeInvoke(result, request);
    if (auto* analytics = Analytics())
        analytics->RewardedResult(request, result);
}

void AdManager::CheckUnansweredShows() {
    // Read once for both checks. If a handler run by the first check starts a rewarded video, its
    // since is not earlier than this value, so the second check leaves it alone.
    const float now = Now();
    auto overdue = [now](const Flight& f) {
        return f.active && now - f.since > (f.started ? ShownSeconds : UnansweredSeconds);
    };
    if (overdue(_inter)) {
        LogManager::LogWarning(this, "The interstitial went unanswered; it ends as DisplayFailed");
        EndInterstitial(AdResult::DisplayFailed);
    }
    if (overdue(_rewarded)) {
        LogManager::LogWarning(this, "The rewarded video went unanswered; it ends as DisplayFailed");
        EndRewarded(AdResult::DisplayFailed);
    }
}

// Loads ---------------------------------------------------------------------------------

void AdManager::LoadInterstitialAd() {
    // Offline, the load ends here with the failure event and the provider is not asked; nothing in
    // this class retries it.
    if (!Helpers::Utils::ZephUtils::HasInternetConnection()) {
        OnAdRequestFailed.SafeInvoke(AdFormat::Interstitial);
        return;
    }
    OnAdRequestSent.SafeInvoke(AdFormat::Interstitial);
    if (_adProvider)
        _adProvider->LoadInterstitialAd();
}

void AdManager::LoadRewardedAd() {
    if (!Helpers::Utils::ZephUtils::HasInternetConnection()) {
        OnAdRequestFailed.SafeInvoke(AdFormat::Rewarded);
        return;
    }
    // Raised before the provider is called, so listeners learn of the request ahead of any
    // reaction to it.
    OnAdRequestSent.SafeInvoke(AdFormat::Rewarded);
    if (_adProvider)
        _adProvider->LoadRewardedAd();
}

// Banner --------------------------------------------------------------------------------

void AdManager::ShowBanner() {
    // Recording is kept apart from the showing, so a call that waits for the SDK and runs later is
    // listed only once.
    Record("banner");
    ShowBannerWhenReady();
}

void AdManager::ShowBannerWhenReady() {
    if (!_sdkInitialized) {
        // Capturing this is sound because the queue is a member and is destroyed together with the
        // manager.
        _sdkInitCallback.push_back([this] { ShowBannerWhenReady(); });
        return;
    }
    // Later shows reuse the canvas, since HideBanner only disables it.
    if (!_bannerCanvas)
        _bannerCanvas = CreateBannerCanvas().GetComponent<Engine::UI::Canvas>();
    if (Engine::UI::Canvas* canvas = _bannerCanvas.Get())
        canvas->SetEnabled(true);
    _bannerShown = true;
    if (_adProvider)
        _adProvider->ShowBanner();
}

void AdManager::HideBanner() {
    Record("hide banner");
    // Before any ShowBanner there is no strip to hide.
    if (Engine::UI::Canvas* canvas = _bannerCanvas.Get())
        canvas->SetEnabled(false);
    _bannerShown = false;
    if (_adProvider)
        _adProvider->HideBanner();
}

Engine::GameObject* AdManager::BannerCanvas() const {
    Engine::UI::Canvas* canvas = _bannerCanvas.Get();
    return canvas ? &canvas->GetGameObject() : nullptr;
}

Engine::GameObject& AdManager::CreateBannerCanvas() {
    Engine::GameObject& go = Engine::GameObject::Create("BannerCanvas");
    go.AddComponent<Engine::UI::RectTransform>();
    auto& canvas = go.AddComponent<Engine::UI::Canvas>();
    canvas.Mode = Engine::UI::RenderMode::ScreenSpaceOverlay;
    canvas.SortOrder = 1; // above the game's ordinary canvases
    auto& scaler = go.AddComponent<Engine::UI::CanvasScaler>();
    scaler.Mode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {1080.f, 1920.f};
    scaler.MatchWidthOrHeight = 0.5f;
    // Keeps the strip across scene loads, as the banner itself does not belong to one scene.
    go.GetWorld().DontDestroyOnLoad(go);

    Engine::GameObject& bg = Engine::GameObject::Create("WhiteBg", &go.GetTransform());
    auto& rect = bg.AddComponent<Engine::UI::RectTransform>();
    // Both anchors lie on the bottom edge, spanning its full width, so the height comes from the
    // offsets alone.
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({1.f, 0.f});
    auto& image = bg.AddComponent<Engine::UI::Image>();
    image.SetColor(Engine::Color(1.f, 1.f, 1.f, 1.f));
    // The strip is only a backdrop and must not take touches meant for the interface.
    image.SetRaycastTarget(false);
    // Sized on the next frame, when the screen the canvas scales to is settled.
    Engine::Ref<Engine::UI::RectTransform> strip = &rect;
    Engine::Ref<Engine::UI::CanvasScaler> scalerRef = &scaler;
    Helpers::Utils::InvokeNextFrame(scaler, [strip, scalerRef] {
        // Either object may have been destroyed in the frame between, so both are looked up again.
        Engine::UI::RectTransform* r = strip.Get();
        Engine::UI::CanvasScaler* s = scalerRef.Get();
        if (!r || !s)
            return;
        float scale = s->FactorFor(Engine::Screen::Width(), Engine::Screen::Height());
        // Written as a negation so that NaN is caught along with zero and negative factors, which
        // would spoil the division below.
        if (!(scale > 0.f))
            scale = 1.f;
        r->SetOffsetMin({0.f, 0.f});
        // Offsets are in canvas units, so the height is divided by the canvas factor: with a
        // factor of 2, a height of 300 becomes 150 units and is drawn 300 high again.
        r->SetOffsetMax({0.f, Game::UI::SafeAreaUtil::BottomAreaHeightIncBanner() / scale});
    });
    return go;
}

} // namespace Helpers::Ads
