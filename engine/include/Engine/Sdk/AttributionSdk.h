#pragma once
// The attribution seam: started with the app's token and an environment, it
// tracks events by their tokens. The desktop back end sends nothing; it checks
// the forms (a 12-character app token, 6-character event tokens, lower-case
// letters and digits), refuses what is malformed with an error line, and
// records every call in the SdkLog ("attribution"). Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

enum class AttributionEnvironment { Sandbox, Production };

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    static AttributionSdk& Instance();
    static void Install(AttributionSdk* sdk);

    // Starts by itself with `appToken`. False (logged) when the token is malformed.
    virtual bool Start(std::string_view appToken, AttributionEnvironment environment);
    // Tracks the event of `eventToken`. False (logged) before Start or for a malformed token.
    virtual bool TrackEvent(std::string_view eventToken);
    bool Started() const { return _started; }

private:
    bool _started = false;
};

// The social SDK seam: initialise, then report the app's activation. The desktop
// back end is ready at once and records its calls ("social").
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    static SocialSdk& Instance();
    static void Install(SocialSdk* sdk);

    virtual bool IsInitialized() const { return _initialized; }
    // Calls `onInitialized` once the SDK is ready (on the desktop: at once).
    virtual void Initialize(const std::function<void()>& onInitialized);
    virtual void ActivateApp();

private:
    bool _initialized = false;
};

} // namespace Engine::Sdk
