// The desktop back ends of the analytics, attribution and social seams: they
// send nothing and record every call.

#include <Engine/Core/Log.h>
#include <Engine/Sdk/AnalyticsSdk.h>
#include <Engine/Sdk/AttributionSdk.h>
#include <Engine/Sdk/SdkIds.h>
#include <Engine/Sdk/SdkLog.h>

namespace Engine::Sdk {

namespace {
// Each SDK type gets its own slot, which holds a pointer without owning the object.
template <class T> T*& Installed() {
    static T* sdk = nullptr;
    return sdk;
}
template <class T> T& InstanceOf() {
    // Built on the first call for T, even when another SDK is installed, and kept with its state
    // for the rest of the run.
    static T desktop;
    return Installed<T>() ? *Installed<T>() : desktop;
}
SdkLog& Rec() {
    return SdkLog::Instance();
}
} // namespace

AnalyticsParameters& AnalyticsParameters::Set(std::string_view key, std::string_view text) {
    // Fields keep the order of the calls, and a repeated key adds a second field; it does not
    // replace the first. The flag tells text (true) from number (false), and the unused member
    // stays empty or 0.
    _fields.push_back({std::string(key), true, std::string(text), 0});
    return *this;
}
AnalyticsParameters& AnalyticsParameters::Set(std::string_view key, std::int64_t number) {
    _fields.push_back({std::string(key), false, {}, number});
    return *this;
}

AnalyticsSdk& AnalyticsSdk::Instance() {
    return InstanceOf<AnalyticsSdk>();
}
void AnalyticsSdk::Install(AnalyticsSdk* sdk) {
    // Null returns to the desktop object. The caller owns sdk and must keep it alive while it is
    // installed.
    Installed<AnalyticsSdk>() = sdk;
}

void AnalyticsSdk::LevelStarted(std::int32_t level, const AnalyticsParameters& p) {
    // The level comes first and the parameters follow as one object; anything that reads the
    // record depends on this order.
    Rec().Record("analytics", "LevelStarted", SdkArgs().Int(level).Object(p.Fields()));
}
void AnalyticsSdk::LevelCompleted(std::int32_t level, const AnalyticsParameters& p) {
    Rec().Record("analytics", "LevelCompleted", SdkArgs().Int(level).Object(p.Fields()));
}
void AnalyticsSdk::LevelFailed(std::int32_t level, const AnalyticsParameters& p) {
    Rec().Record("analytics", "LevelFailed", SdkArgs().Int(level).Object(p.Fields()));
}
void AnalyticsSdk::CustomEvent(std::string_view name, std::int32_t level, const AnalyticsParameters& p) {
    Rec().Record("analytics", "CustomEvent", SdkArgs().Text(name).Int(level).Object(p.Fields()));
}
void AnalyticsSdk::Transaction(std::string_view type, std::int32_t level, std::int64_t amount,
                               std::int64_t finalAmount, std::string_view source) {
    // Both amounts are recorded as passed, with no check that they agree.
    Rec().Record("analytics", "Transaction",
                 SdkArgs().Text(type).Int(level).Int(amount).Int(finalAmount).Text(source));
}

AttributionSdk& AttributionSdk::Instance() {
    return InstanceOf<AttributionSdk>();
}
void AttributionSdk::Install(AttributionSdk* sdk) {
    Installed<AttributionSdk>() = sdk;
}

// Records the call first, so refused tokens are logged as well. A refused token leaves _started as
// it was, so an earlier successful start still counts.
bool AttributionSdk::Start(std::string_view appToken, AttributionEnvironment environment) {
    Rec().Record("attribution", "Start",
                 SdkArgs().Text(appToken).Text(
                     environment == AttributionEnvironment::Production ? "production" : "sandbox"));
    if (!IsAppToken(appToken)) {
        Log::Error("Attribution not started: the app token must be 12 lower-case letters and digits");
        return false;
    }
    _started = true;
    return true;
}

// True means the event was accepted here. The start is checked before the token, so an event sent
// too early reports the missing start even if its token is malformed too.
bool AttributionSdk::TrackEvent(std::string_view eventToken) {
    Rec().Record("attribution", "TrackEvent", SdkArgs().Text(eventToken));
    if (!_started) {
        Log::Error("Attribution event dropped: the attribution SDK was not started");
        return false;
    }
    // "abc123" passes, while "ABC123" and "abc12" are dropped.
    if (!IsEventToken(eventToken)) {
        Log::Error("Attribution event dropped: an event token must be 6 lower-case letters and digits");
        return false;
    }
    return true;
}

SocialSdk& SocialSdk::Instance() {
    return InstanceOf<SocialSdk>();
}
void SocialSdk::Install(SocialSdk* sdk) {
    Installed<SocialSdk>() = sdk;
}

// The callback runs before this method returns, and again on each further call. The flag is set
// first, so the callback already sees the SDK as initialized. An empty function is skipped because
// calling one throws std::bad_function_call.
void SocialSdk::Initialize(const std::function<void()>& onInitialized) {
    Rec().Record("social", "Initialize");
    _initialized = true;
    if (onInitialized)
        onInitialized();
}

void SocialSdk::ActivateApp() {
    // Does not depend on Initialize having run.
    Rec().Record("social", "ActivateApp");
}

} // namespace Engine::Sdk
