#pragma once
// The ad-mediation seam: what the game's OstrelProvider asks of an
// advertisement SDK (interstitials, rewarded videos, a banner). No such SDK
// exists in this build; DesktopAdMediation stands in for it and sends nothing:
// it checks the identifiers it is started with, plays each full-screen format
// through load -> ready -> showing -> closed on simulated time, and answers each
// show exactly once. Every call is recorded in the SdkLog ("ads").
//
// When callbacks arrive: only from Pump, which the world calls once per frame
// (AttachToWorld), on the main thread; never from inside a call of the game.

#include <Engine/Core/World.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

// A rewarded video's outcome as the SDK reports it. The SDK may add outcomes of
// its own later: callers treat any other value as a failure to show.
enum class RewardedOutcome : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

enum class SdkLogLevel : std::int32_t { None = 0, Errors = 1, Verbose = 2 };

class AdMediation {
public:
    using ListenerId = std::uint32_t;
    virtual ~AdMediation() = default;

    // The SDK in use: the one installed, else the desktop stand-in.
    static AdMediation& Instance();
    // Installs `sdk` (not owned; null restores the desktop stand-in). Tests install scripted ones.
    static void Install(AdMediation* sdk);
    // Makes the world pump the SDK in use once per frame (idempotent per world).
    static void AttachToWorld(World& world);

    // Raised once when the SDK has started; the text is the SDK's own and carries nothing the game uses.
    ListenerId AddStartedListener(std::function<void(std::string_view)> listener);
    void RemoveStartedListener(ListenerId id);
    ListenerId AddRewardedResultListener(std::function<void(RewardedOutcome)> listener);
    void RemoveRewardedResultListener(ListenerId id);
    ListenerId AddInterstitialClosedListener(std::function<void()> listener);
    void RemoveInterstitialClosedListener(ListenerId id);

    virtual void Initialize(const std::vector<std::string>& rewardedIds,
                            const std::vector<std::string>& bannerIds,
                            const std::vector<std::string>& interstitialIds, SdkLogLevel logLevel) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    // Loads the banner and shows it once loaded.
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    // Advances the SDK's own clock and delivers what is due. `seconds` of unscaled time.
    virtual void Pump(float seconds) { (void)seconds; }

protected:
    void RaiseStarted(std::string_view text);
    void RaiseRewardedResult(RewardedOutcome outcome);
    void RaiseInterstitialClosed();

private:
    template <class F> struct Listener {
        ListenerId id;
        std::function<F> call;
    };
    std::vector<Listener<void(std::string_view)>> _started;
    std::vector<Listener<void(RewardedOutcome)>> _rewarded;
    std::vector<Listener<void()>> _closed;
    ListenerId _nextId = 1;
};

// The desktop stand-in (see the top of this file).
class DesktopAdMediation final : public AdMediation {
public:
    enum class UnitState { Idle, Loading, Ready, Showing };
    // Simulated seconds: start-up, a load, a show.
    static constexpr float StartSeconds = 0.2f, LoadSeconds = 1.f, ShowSeconds = 1.f;

    void Initialize(const std::vector<std::string>& rewardedIds, const std::vector<std::string>& bannerIds,
                    const std::vector<std::string>& interstitialIds, SdkLogLevel logLevel) override;
    bool IsInterstitialReady() override { return _inter.state == UnitState::Ready; }
    bool IsRewardedVideoAvailable() override { return _rewarded.state == UnitState::Ready; }
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void HideBanner() override;
    void Pump(float seconds) override;

    bool Started() const { return _started; }
    bool BannerShown() const { return _banner; }
    UnitState InterstitialState() const { return _inter.state; }
    UnitState RewardedState() const { return _rewarded.state; }
    // What a finished rewarded show reports (default Finished).
    void SetRewardedOutcome(RewardedOutcome outcome) { _outcome = outcome; }
    // Whether loads fill (default true); false keeps both formats loading for ever.
    void SetFill(bool fill) { _fill = fill; }

private:
    struct Unit {
        UnitState state = UnitState::Idle;
        float left = 0.f;     // seconds to the next step
        bool failing = false; // a show asked while not ready: it fails at the next pump
    };
    void Step(Unit& unit, bool rewarded, float seconds);
    bool _initializing = false, _started = false, _banner = false, _fill = true;
    float _startLeft = 0.f;
    Unit _inter, _rewarded;
    RewardedOutcome _outcome = RewardedOutcome::Finished;
};

} // namespace Engine::Sdk
