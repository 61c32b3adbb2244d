#pragma once
// AnalyticsManager: the game's one entry point for analytics. It turns game
// happenings (levels started and completed, coins earned and spent,
// advertisements shown and finished) into calls of the analytics SDK seam,
// writes the level events to the engine log in a readable form, and tracks an
// attribution event when a milestone level is completed. It holds the level
// being played, so that events raised outside a level carry it.
//
// It also keeps the latest calls it made (CallLimit of them) for tools and tests.
// Main thread only.

#include "services/AdTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Managers {

// One named value of the local event log.
struct AnalyticsParameter {
    AnalyticsParameter() = default;
    AnalyticsParameter(std::string id, std::int32_t value) : Id(std::move(id)), Integer(value) {}
    AnalyticsParameter(std::string id, float value) : Id(std::move(id)), Float(value) {}
    AnalyticsParameter(std::string id, double value) : Id(std::move(id)), Double(value) {}
    AnalyticsParameter(std::string id, bool value) : Id(std::move(id)), Integer(value ? 1 : 0) {}
    AnalyticsParameter(std::string id, std::string value) : Id(std::move(id)), String(std::move(value)) {}
    AnalyticsParameter(std::string id, const char* value) : Id(std::move(id)), String(value ? value : "") {}

    std::string Id;
    std::optional<std::int32_t> Integer;
    std::optional<float> Float;
    std::optional<double> Double;
    std::string String;
    // The value's text: Integer if present, else Float, else Double, else String.
    std::string Object() const;
};

class AnalyticsManager {
public:
    // One call as the facade received it. Unused fields stay empty or 0.
    struct Call {
        std::string Name;       // the operation: "LevelStarted", "CoinEarned", "RewardedImpression", ...
        std::int32_t Level = 0; // the level given, or the current level
        std::int64_t Amount = 0;
        std::int64_t FinalAmount = 0;
        std::string Source;
        std::string ItemId;
    };
    static constexpr std::size_t CallLimit = 256;

    // Completed levels that send an attribution event, with the event's token
    // (issued by the attribution service; 6 lower-case letters and digits).
    static constexpr std::array<std::pair<std::int32_t, std::string_view>, 5> AttributionMilestones = {
        {{9, "m9lvpa"}, {19, "m19lvb"}, {29, "m29lvc"}, {39, "m39lvd"}, {49, "m49lve"}}};
    // The token of the milestone for a completed level, or empty.
    static std::string_view MilestoneToken(std::int32_t level);

    // Creates the instance and stores it in Instance() (once; later calls keep it).
    static void Initialize();
    // The instance made by Initialize, or null before it.
    static AnalyticsManager* Instance();
    // Drops the instance (tests, tools).
    static void Shutdown();

    // The level being played, carried by events raised outside a level context.
    void SetLevel(std::int32_t level) { _level = level; }
    std::int32_t Level() const { return _level; }

    void LevelStarted(std::int32_t level);
    // Also tracks the level's attribution milestone, if it has one.
    void LevelCompleted(std::int32_t level);
    void LevelFailed(std::int32_t level);
    // After every change of the balance: the change and the new balance.
    void CoinEarned(std::int32_t amount, std::int32_t finalAmount, std::string_view source);
    void CoinSpent(std::int32_t amount, std::int32_t finalAmount, std::string_view source,
                   std::string_view itemId);
    void InterstitialImpression(const Helpers::Ads::InterstitialRequest& request);
    void RewardedImpression(const Helpers::Ads::RewardedRequest& request);
    // Completed and Skipped are sent; DisplayFailed and TimerFail send nothing.
    void RewardedResult(const Helpers::Ads::RewardedRequest& request, Helpers::Ads::AdResult result);

    // Writes "<eventName> event sent!" and, when there are parameters, "With parameters:"
    // and one "<id>: <value>" line each, every line ended by a line break, as one log message.
    void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters);
    // That message's text.
    static std::string EventText(std::string_view eventName,
                                 const std::vector<AnalyticsParameter>& parameters);

    const std::vector<Call>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    void Note(Call call);
    void AttributionEvent(std::int32_t level);
    std::int32_t _level = 0;
    std::vector<Call> _calls;
};

} // namespace Game::Managers
