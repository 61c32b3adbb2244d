#pragma once
// EditorAds: the advertisement provider of every desktop run (windowed,
// offscreen and headless), where no ad-mediation SDK exists. Every
// advertisement is a full-screen box drawn with the immediate-mode GUI, with a
// "Complete" button (and "Skip" for rewarded videos); the banner is a plain box
// along the bottom edge. Headless runs build the same GUI frames without
// drawing them, so the bot presses "Complete" through the touch path.
//
// The policy (hallpass --ads) decides who ends a show:
//   Buttons  (default) the box waits for a tap;
//   Complete, Skip, Fail  every show ends by itself after AutoAnswerSeconds of
//            simulated time with that outcome (an interstitial that is "skipped"
//            closes as Completed: it has no skip; a failed show never appears);
//   Unready  nothing ever fills: both readiness answers are false, and a show
//            asked anyway fails after AutoAnswerSeconds.
//
// Its calls and answers are recorded in the SDK log as "ads-simulator".
//
// The provider owns a scene object "EditorAds" (kept across scene loads) whose
// component runs its per-frame work and its GUI panel.

#include "services/IAdProvider.h"

#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Helpers::Ads {

class EditorAdsHost;

class EditorAds final : public IAdProvider {
public:
    enum class Policy { Buttons, Complete, Skip, Fail, Unready };
    // The policy providers made from now on use (default Buttons).
    static void SetPolicy(Policy policy);
    static Policy CurrentPolicy();
    // "buttons", "complete", "skip", "fail", "unready".
    static std::optional<Policy> PolicyFromName(std::string_view name);

    // Seconds (game time) from OnInitialize to OnSdkInitialized.
    static constexpr float SdkStartDelay = 0.2f;
    // Seconds of simulated (unscaled) time before a show ends by itself under the automatic policies.
    static constexpr float AutoAnswerSeconds = 1.f;

    EditorAds();
    ~EditorAds() override;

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

    Policy GetPolicy() const { return _policy; }
    bool InterstitialOnScreen() const { return _inter; }
    bool RewardedOnScreen() const { return _rewarded; }
    bool BannerOnScreen() const { return _banner; }
    // The buttons the last GUI pass drew, in order ("Complete", "Skip").
    const std::vector<const char*>& ButtonsDrawn() const { return _buttonsDrawn; }
    // Where "Complete" is, in screen pixels from the lower-left corner (for the bot and tests).
    static Engine::Vector2 CompleteButtonCentre();
    static Engine::Vector2 SkipButtonCentre();
    Engine::GameObject* SceneObject() const;

private:
    friend class EditorAdsHost;
    void EveryFrame(float unscaledDeltaTime);
    void OnGui();
    void BeginShow(AdFormat format);
    void EndShow(AdResult result);

    bool _inter = false;    // an interstitial is on screen
    bool _rewarded = false; // a rewarded video is on screen
    bool _banner = false;   // the banner is shown
    float _fontSizeMultiplier = 1.f;
    Policy _policy = Policy::Buttons;
    // An automatic answer on its way: the format and the seconds left.
    std::optional<AdFormat> _autoFormat;
    float _autoLeft = 0.f;
    std::vector<const char*> _buttonsDrawn;
    Engine::Ref<EditorAdsHost> _host;
};

} // namespace Helpers::Ads
