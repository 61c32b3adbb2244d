#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Sdk/AdMediation.h>
#include <Engine/Sdk/SdkIds.h>
#include <Engine/Sdk/SdkLog.h>
#include <algorithm>
#include <cctype>

namespace Engine::Sdk {

namespace {
AdMediation*& Installed() {
    static AdMediation* sdk = nullptr;
    return sdk;
}

// The length must match exactly, so an empty or longer string fails before its characters matter.
bool AllOfLength(std::string_view s, std::size_t n, bool (*ok)(char)) {
    return s.size() == n && std::all_of(s.begin(), s.end(), ok);
}
bool Hex(char c) {
    // std::isxdigit is undefined for negative values, which a signed char can hold, hence the
    // cast.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool LowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Pumps the SDK in use once per frame, in the input phase before anything reads it.
class SdkPump final : public WorldExtension, public WorldSystem {
public:
    // Registers this object by reference, so the destructor must remove it, and the world has to
    // outlive it.
    explicit SdkPump(World& world) : _world(world) { _world.AddSystem(FramePhase::Input, *this, -50); }
    ~SdkPump() override { _world.RemoveSystem(*this); }
    // Instance is looked up each frame, so an SDK installed later is pumped from the next run on.
    void Run(World&, FramePhase, float) override { AdMediation::Instance().Pump(Time::UnscaledDeltaTime()); }

private:
    World& _world;
};

const char* Name(RewardedOutcome o) {
    switch (o) {
    case RewardedOutcome::Failed:
        return "Failed";
    case RewardedOutcome::Skipped:
        return "Skipped";
    case RewardedOutcome::Finished:
        return "Finished";
    }
    return "Other";
}
} // namespace

bool IsAdUnitId(std::string_view id) {
    return AllOfLength(id, 32, Hex);
}
bool IsAppToken(std::string_view token) {
    return AllOfLength(token, 12, LowerOrDigit);
}
bool IsEventToken(std::string_view token) {
    return AllOfLength(token, 6, LowerOrDigit);
}

AdMediation& AdMediation::Instance() {
    static DesktopAdMediation desktop;
    return Installed() ? *Installed() : desktop;
}

void AdMediation::Install(AdMediation* sdk) {
    Installed() = sdk;
}

void AdMediation::AttachToWorld(World& world) {
    world.Extension<SdkPump>();
}

AdMediation::ListenerId AdMediation::AddStartedListener(std::function<void(std::string_view)> listener) {
    // One counter serves all three listener lists, so an id is unique within this object, and
    // handing it to the wrong Remove method removes nothing.
    _started.push_back({_nextId, std::move(listener)});
    return _nextId++;
}
void AdMediation::RemoveStartedListener(ListenerId id) {
    std::erase_if(_started, [id](const auto& l) { return l.id == id; });
}
AdMediation::ListenerId
AdMediation::AddRewardedResultListener(std::function<void(RewardedOutcome)> listener) {
    _rewarded.push_back({_nextId, std::move(listener)});
    return _nextId++;
}
void AdMediation::RemoveRewardedResultListener(ListenerId id) {
    std::erase_if(_rewarded, [id](const auto& l) { return l.id == id; });
}
AdMediation::ListenerId AdMediation::AddInterstitialClosedListener(std::function<void()> listener) {
    _closed.push_back({_nextId, std::move(listener)});
    return _nextId++;
}
void AdMediation::RemoveInterstitialClosedListener(ListenerId id) {
    std::erase_if(_closed, [id](const auto& l) { return l.id == id; });
}

// Listeners may remove themselves while called: each raise runs over a copy.
void AdMediation::RaiseStarted(std::string_view text) {
    // As the copy is fixed, a listener removed by an earlier one in the same raise is still
    // called, and one added meanwhile waits for the next raise.
    const auto listeners = _started;
    for (const auto& l : listeners)
        l.call(text);
}
void AdMediation::RaiseRewardedResult(RewardedOutcome outcome) {
    const auto listeners = _rewarded;
    for (const auto& l : listeners)
        l.call(outcome);
}
void AdMediation::RaiseInterstitialClosed() {
    const auto listeners = _closed;
    for (const auto& l : listeners)
        l.call();
}

// Desktop stand-in -------------------------------------------------------------------

void DesktopAdMediation::Initialize(const std::vector<std::string>& rewardedIds,
                                    const std::vector<std::string>& bannerIds,
                                    const std::vector<std::string>& interstitialIds, SdkLogLevel logLevel) {
    // Recorded before the checks, so a refused call shows up in the log too.
    SdkLog::Instance().Record("ads", "Initialize",
                              SdkArgs()
                                  .TextList(rewardedIds)
                                  .TextList(bannerIds)
                                  .TextList(interstitialIds)
                                  .Int(static_cast<std::int64_t>(logLevel)));
    auto valid = [](const std::vector<std::string>& ids) {
        // An empty list is refused, because std::all_of alone would accept it.
        return !ids.empty() &&
               std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return IsAdUnitId(id); });
    };
    if (!valid(rewardedIds) || !valid(bannerIds) || !valid(interstitialIds)) {
        Log::Error(
            "Ad mediation not started: each format needs ad unit identifiers of 32 hexadecimal digits");
        return;
    }
    // A repeated call does not restart the countdown. In this class _started is a flag and
    // _rewarded a unit; AdMediation uses the same names for its listener lists.
    if (_started || _initializing)
        return;
    _initializing = true;
    _startLeft = StartSeconds;
}

void DesktopAdMediation::ShowInterstitial() {
    SdkLog::Instance().Record("ads", "ShowInterstitial");
    if (_inter.state == UnitState::Ready) {
        _inter.state = UnitState::Showing;
        _inter.left = ShowSeconds;
    } else {
        // A flag, not a count: two calls before the next step get one answer. A call during a
        // running show also lands here, and that show continues afterwards.
        _inter.failing = true; // nothing to show: it closes at once, next frame
    }
}

void DesktopAdMediation::ShowRewardedVideo() {
    SdkLog::Instance().Record("ads", "ShowRewardedVideo");
    if (_rewarded.state == UnitState::Ready) {
        _rewarded.state = UnitState::Showing;
        _rewarded.left = ShowSeconds;
    } else {
        _rewarded.failing = true;
    }
}

void DesktopAdMediation::LoadBanner() {
    SdkLog::Instance().Record("ads", "LoadBanner");
    // A request made before the start is not remembered; the banner stays off until LoadBanner is
    // called again.
    _banner = _started;
}

void DesktopAdMediation::HideBanner() {
    SdkLog::Instance().Record("ads", "HideBanner");
    _banner = false;
}

// Moves one unit at most one state on per call: Idle to Loading to Ready to Showing, then back to
// Loading. The rewarded argument only picks which answer is recorded and raised.
void DesktopAdMediation::Step(Unit& unit, bool rewarded, float seconds) {
    if (unit.failing) {
        // Cleared before the listeners run, so one that asks for another show at once sets it anew
        // and is answered on the next step.
        unit.failing = false;
        if (rewarded) {
            SdkLog::Instance().Record("ads", "RewardedResult", SdkArgs().Text(Name(RewardedOutcome::Failed)));
            RaiseRewardedResult(RewardedOutcome::Failed);
        } else {
            SdkLog::Instance().Record("ads", "InterstitialClosed");
            RaiseInterstitialClosed();
        }
        return;
    }
    if (unit.state == UnitState::Idle) {
        unit.state = UnitState::Loading;
        unit.left = LoadSeconds;
        return;
    }
    if (unit.state == UnitState::Ready)
        return;
    // Without fill the unit stays in Loading and its countdown stands still.
    if (unit.state == UnitState::Loading && !_fill)
        return;
    // With 0.5 seconds left and frames of 0.2, the value goes to 0.3, 0.1 and then below zero, so
    // the state changes on the third frame.
    unit.left -= seconds;
    if (unit.left > 0.f)
        return;
    if (unit.state == UnitState::Loading) {
        unit.state = UnitState::Ready;
        return;
    }
    // The show is over: the one answer, then the next load begins.
    unit.state = UnitState::Loading;
    unit.left = LoadSeconds;
    // The unit is already loading when listeners run, so a show call made inside one is marked as
    // failing and does not have its state overwritten here.
    if (rewarded) {
        SdkLog::Instance().Record("ads", "RewardedResult", SdkArgs().Text(Name(_outcome)));
        RaiseRewardedResult(_outcome);
    } else {
        SdkLog::Instance().Record("ads", "InterstitialClosed");
        RaiseInterstitialClosed();
    }
}

void DesktopAdMediation::Pump(float seconds) {
    if (_initializing) {
        _startLeft -= seconds;
        if (_startLeft <= 0.f) {
            // Both flags change before RaiseStarted, so a listener can already call LoadBanner
            // with effect. The units take their first step on the next frame.
            _initializing = false;
            _started = true;
            SdkLog::Instance().Record("ads", "Started");
            RaiseStarted("desktop");
        }
        return;
    }
    // Until the start, units neither load nor answer.
    if (!_started)
        return;
    Step(_inter, false, seconds);
    Step(_rewarded, true, seconds);
}

} // namespace Engine::Sdk
