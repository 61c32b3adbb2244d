#pragma once
// The analytics seam: level events, custom events with parameters and currency
// transactions. The desktop back end sends nothing; it records every call in
// the SdkLog ("analytics"). Main thread only.

#include <Engine/Sdk/SdkLog.h>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

// A parameter set: made empty, filled by key with a text or a whole number, in order.
class AnalyticsParameters {
public:
    AnalyticsParameters& Set(std::string_view key, std::string_view text);
    AnalyticsParameters& Set(std::string_view key, std::int64_t number);
    const std::vector<SdkArgs::Field>& Fields() const { return _fields; }
    bool Empty() const { return _fields.empty(); }

private:
    std::vector<SdkArgs::Field> _fields;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // The SDK in use: the one installed (not owned), else the desktop back end.
    static AnalyticsSdk& Instance();
    static void Install(AnalyticsSdk* sdk);

    virtual void LevelStarted(std::int32_t level, const AnalyticsParameters& parameters);
    virtual void LevelCompleted(std::int32_t level, const AnalyticsParameters& parameters);
    virtual void LevelFailed(std::int32_t level, const AnalyticsParameters& parameters);
    virtual void CustomEvent(std::string_view name, std::int32_t level,
                             const AnalyticsParameters& parameters);
    virtual void Transaction(std::string_view type, std::int32_t level, std::int64_t amount,
                             std::int64_t finalAmount, std::string_view source);
};

} // namespace Engine::Sdk
