/*
 * Simulates advertisements: a show that appears raises a started event, and a result event ends
 * it. BeginShow sets the state; the end comes from EndShow, when OnGui sees a button pressed, or
 * from EveryFrame, when the automatic countdown runs out. The flags _inter and _rewarded decide
 * what is drawn, and _autoFormat whether a countdown runs. EditorAdsHost passes frames and GUI
 * passes on to the provider, and each side clears the other's pointer when it goes. The policy is
 * read at construction, so SetPolicy must come before the provider is made.
 */
#include "services/EditorAds.h"

#include "foundation/ZephTaskHost.h"
#include "ui/SafeAreaUtil.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/SdkLog.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/ImGuiLayer.h>

namespace Helpers::Ads {

namespace {
EditorAds::Policy& DefaultPolicy() {
    // A local static is built at first use, so the policy can be set at any point of start-up.
    static EditorAds::Policy policy = EditorAds::Policy::Buttons;
    return policy;
}
// The simulator stands in for the ad-mediation SDK: its calls and answers go to the SDK log.
void Record(std::string_view call, Engine::Sdk::SdkArgs args = {}) {
    Engine::Sdk::SdkLog::Instance().Record("ads-simulator", call, args);
}
const char* ResultName(AdResult r) {
    switch (r) {
    case AdResult::Skipped:
        return "Skipped";
    case AdResult::Completed:
        return "Completed";
    case AdResult::DisplayFailed:
        return "DisplayFailed";
    case AdResult::TimerFail:
        return "TimerFail";
    }
    return "?";
}
float W() {
    return static_cast<float>(Engine::Screen::Width());
}
float H() {
    return static_cast<float>(Engine::Screen::Height());
}
// The GUI's rectangles, origin at the upper left as the GUI counts.
Engine::Rect CompleteRect() {
    // On a 1080 x 1920 screen: x 270, y 1720, width 540, height 100, which ends 100 pixels above
    // the bottom edge.
    return {W() * 0.25f, H() - 200.f, W() * 0.5f, 100.f};
}
// Sits 150 pixels above "Complete"; both are 100 high, so a gap of 50 keeps them apart.
Engine::Rect SkipRect() {
    return {W() * 0.25f, H() - 350.f, W() * 0.5f, 100.f};
}
// Flips the vertical axis for callers that count from the bottom. On 1080 x 1920 "Complete" has
// its centre at (540, 1920 - 1770) = (540, 150).
Engine::Vector2 CentreFromBottom(Engine::Rect r) {
    return {r.x + r.width * 0.5f, H() - (r.y + r.height * 0.5f)};
}
} // namespace

// The provider's scene part: per-frame work and the GUI panel.
class EditorAdsHost final : public Engine::Component {
public:
    // Null until the provider's constructor sets it and again once the provider is gone, so each
    // callback tests it.
    EditorAds* ads = nullptr;

protected:
    void Awake() override {
        GetWorld().DontDestroyOnLoad(GetGameObject());
        _panel = Engine::UI::ImGuiLayer::Of(GetWorld()).AddPanel("EditorAds", [this] {
            if (ads)
                ads->OnGui();
        });
    }
    void Update() override {
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        if (ads)
            ads->EveryFrame(Engine::Time::UnscaledDeltaTime());
    }
    void OnDestroy() override {
        // The panel's callback captures this component, so it has to be removed with it.
        if (Engine::UI::ImGuiLayer* layer = GetWorld().FindExtension<Engine::UI::ImGuiLayer>())
            layer->RemovePanel(_panel);
        if (ads)
            ads->_host = nullptr;
    }

private:
    Engine::UI::ImGuiLayer::PanelId _panel = 0;
};

void EditorAds::SetPolicy(Policy policy) {
    DefaultPolicy() = policy;
}
EditorAds::Policy EditorAds::CurrentPolicy() {
    return DefaultPolicy();
}

// The match is exact and in lower case; an unknown name gives no value, so the caller can tell it
// from a real policy.
std::optional<EditorAds::Policy> EditorAds::PolicyFromName(std::string_view name) {
    if (name == "buttons")
        return Policy::Buttons;
    if (name == "complete")
        return Policy::Complete;
    if (name == "skip")
        return Policy::Skip;
    if (name == "fail")
        return Policy::Fail;
    if (name == "unready")
        return Policy::Unready;
    return std::nullopt;
}

EditorAds::EditorAds() : _policy(DefaultPolicy()) {
    // Text sizes are given for a height of 1920: at 960 the factor is 0.5 and the 82-unit label is
    // drawn at 41. A zero height falls back to 1.
    _fontSizeMultiplier = H() > 0.f ? H() / 1920.f : 1.f;
    _buttonsDrawn.reserve(2);
    auto& host = Engine::GameObject::Create("EditorAds").AddComponent<EditorAdsHost>();
    host.ads = this;
    _host = &host;
}

EditorAds::~EditorAds() {
    if (EditorAdsHost* host = _host.Get()) {
        // Cleared first, so that the host's OnDestroy, whenever it runs, does not write into a
        // destroyed provider.
        host->ads = nullptr;
        Engine::Destroy(host->GetGameObject());
    }
}

Engine::GameObject* EditorAds::SceneObject() const {
    EditorAdsHost* host = _host.Get();
    return host ? &host->GetGameObject() : nullptr;
}

Engine::Vector2 EditorAds::CompleteButtonCentre() {
    return CentreFromBottom(CompleteRect());
}
Engine::Vector2 EditorAds::SkipButtonCentre() {
    return CentreFromBottom(SkipRect());
}

void EditorAds::OnInitialize(AdManager&, const std::string& userId, Helpers::Config::EnvironmentType) {
    Record("Initialize", Engine::Sdk::SdkArgs().Text(userId));
    // Without a host no timer is started, and OnSdkInitialized is not raised by this call.
    if (EditorAdsHost* host = _host.Get())
        Helpers::Utils::InvokeWithDelay(*host, SdkStartDelay, [this] {
            Record("Started");
            OnSdkInitialized.SafeInvoke();
        });
}

// The Fail policy still answers ready: its failure appears only as the result of a show.
bool EditorAds::IsInterstitialReady() {
    return _policy != Policy::Unready;
}
bool EditorAds::IsRewardedReady() {
    return _policy != Policy::Unready;
}

void EditorAds::ShowInterstitialAd(std::string_view placement) {
    Record("ShowInterstitial", Engine::Sdk::SdkArgs().Text(placement));
    BeginShow(AdFormat::Interstitial);
}

void EditorAds::ShowRewardedAd(std::string_view placement) {
    Record("ShowRewarded", Engine::Sdk::SdkArgs().Text(placement));
    BeginShow(AdFormat::Rewarded);
}

// The countdown and the flag are set before the started event, so a handler already sees the show
// as running. Under Buttons no countdown is set, and the show waits for a press.
void EditorAds::BeginShow(AdFormat format) {
    if (_policy != Policy::Buttons) {
        _autoFormat = format; // ends by itself after a while
        _autoLeft = AutoAnswerSeconds;
    }
    // Neither flag is set and no started event is raised here; the countdown alone remains and
    // later delivers DisplayFailed.
    if (_policy == Policy::Fail || _policy == Policy::Unready)
        return; // nothing appears
    if (format == AdFormat::Interstitial) {
        _inter = true;
        OnInterstitialStarted.SafeInvoke();
    } else {
        _rewarded = true;
        OnRewardedStarted.SafeInvoke();
    }
}

void EditorAds::ShowBanner() {
    Record("ShowBanner");
    _banner = true;
}

void EditorAds::HideBanner() {
    Record("HideBanner");
    _banner = false;
}

void EditorAds::EveryFrame(float unscaledDeltaTime) {
    if (_inter || _rewarded) {
        // Repeated each frame, so a control beneath the box that gained the selection loses it
        // again.
        if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current())
            events->SetSelectedGameObject(SceneObject());
    }
    if (!_autoFormat)
        return;
    // With frames of 0.25 s the second runs 0.75, 0.5, 0.25, 0, and the fourth frame ends the
    // show, because exactly 0 counts as over.
    _autoLeft -= unscaledDeltaTime;
    if (_autoLeft > 0.f)
        return;
    const AdFormat format = *_autoFormat;
    // The countdown and the flags are cleared before the result event: a handler may start the
    // next show at once, and clearing afterwards would wipe that show's state.
    _autoFormat.reset();
    // Fail and Unready keep this value. Skip gives Skipped for a rewarded show but Completed for
    // an interstitial.
    AdResult result = AdResult::DisplayFailed;
    if (_policy == Policy::Complete)
        result = AdResult::Completed;
    else if (_policy == Policy::Skip)
        result = format == AdFormat::Rewarded ? AdResult::Skipped : AdResult::Completed;
    _inter = _rewarded = false;
    Record(format == AdFormat::Interstitial ? "InterstitialClosed" : "RewardedResult",
           Engine::Sdk::SdkArgs().Text(ResultName(result)));
    if (format == AdFormat::Interstitial)
        OnInterstitialClosed.SafeInvoke(result);
    else
        OnRewardedResult.SafeInvoke(result);
}

void EditorAds::EndShow(AdResult result) {
    // Read before the flags are cleared, because it decides which of the two result events is
    // raised.
    const bool inter = _inter;
    _inter = _rewarded = false;
    // A press may come before an automatic answer is due; dropping the countdown keeps the show
    // from being answered twice.
    _autoFormat.reset();
    Record(inter ? "InterstitialClosed" : "RewardedResult", Engine::Sdk::SdkArgs().Text(ResultName(result)));
    if (inter)
        OnInterstitialClosed.SafeInvoke(result);
    else
        OnRewardedResult.SafeInvoke(result);
}

void EditorAds::OnGui() {
    namespace Gui = Engine::UI::Gui;
    _buttonsDrawn.clear();
    const float w = W(), h = H();
    // Drawn ahead of the early return, so the banner shows with or without a full-screen
    // advertisement.
    if (_banner)
        Gui::Box({0.f, h - Game::UI::SafeAreaUtil::BottomAreaHeightIncBanner(), w,
                  Game::UI::SafeAreaUtil::BannerHeight()});
    if (!_inter && !_rewarded)
        return;
    Gui::CapturePointer(); // the box covers the screen: no touch goes through it
    Gui::Box({0.f, 0.f, w, h});
    Gui::Label({0.f, h * 0.25f, w, 100.f}, _inter ? "Interstitial" : "Rewarded", _fontSizeMultiplier * 82.f,
               Engine::Color(1.f, 1.f, 1.f, 1.f), true);
    _buttonsDrawn.push_back("Complete");
    if (Gui::Button(CompleteRect(), "Complete", _fontSizeMultiplier * 64.f)) {
        // A press here skips the other branch, so one pass cannot end the show twice. The test of
        // _rewarded below therefore still sees the running show.
        EndShow(AdResult::Completed);
    } else if (_rewarded) {
        _buttonsDrawn.push_back("Skip");
        if (Gui::Button(SkipRect(), "Skip", _fontSizeMultiplier * 64.f))
            EndShow(AdResult::Skipped);
    }
}

} // namespace Helpers::Ads
