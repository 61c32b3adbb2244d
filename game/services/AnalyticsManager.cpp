/*
 * Forwards game happenings to the analytics SDK and keeps a bounded record of them. The single
 * instance lives in a slot that Initialize fills and Shutdown empties, so callers have to allow
 * for null. Level methods use the level passed to them and also write a readable log message,
 * while coin and advertisement methods use the stored level, which only SetLevel changes.
 * Completing a level also looks up a milestone token for attribution.
 */
#include "services/AnalyticsManager.h"

#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Sdk/AnalyticsSdk.h>
#include <Engine/Sdk/AttributionSdk.h>
#include <memory>

namespace Game::Managers {

using Engine::Sdk::AnalyticsParameters;
using Engine::Sdk::AnalyticsSdk;
using Helpers::Ads::AdResult;

namespace {
// Owns the instance, so pointers obtained from Instance() dangle after Shutdown.
std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}
AnalyticsSdk& Sdk() {
    return AnalyticsSdk::Instance();
}

// Shared by the impression and the result events, so both carry the same keys and can be matched.
AnalyticsParameters AdParameters(const Helpers::Ads::RewardedRequest& request) {
    AnalyticsParameters p;
    p.Set("source", request.Source).Set("reward", request.RewardType).Set("item_id", request.ItemId);
    return p;
}
} // namespace

std::string AnalyticsParameter::Object() const {
    // Tests presence, not value: an Integer of 0 gives "0" and does not fall through to the next
    // field.
    if (Integer)
        return Helpers::Utils::ToText(*Integer);
    if (Float)
        return Helpers::Utils::ToText(*Float);
    if (Double)
        return Helpers::Utils::ToText(*Double);
    return String;
}

void AnalyticsManager::Initialize() {
    if (!Slot())
        Slot() = std::make_unique<AnalyticsManager>();
}

AnalyticsManager* AnalyticsManager::Instance() {
    return Slot().get();
}

void AnalyticsManager::Shutdown() {
    Slot().reset();
}

// Only an exact match counts: level 19 has a token, level 20 gives an empty view. The views point
// into constant data and stay valid.
std::string_view AnalyticsManager::MilestoneToken(std::int32_t level) {
    for (const auto& [milestone, token] : AttributionMilestones)
        if (milestone == level)
            return token;
    return {};
}

void AnalyticsManager::Note(Call call) {
    // Makes room before adding, so the 257th call drops the first and the positions of the others
    // shift by one.
    if (_calls.size() >= CallLimit)
        _calls.erase(_calls.begin());
    _calls.push_back(std::move(call));
}

// Does not update the stored level; SetLevel has to be called separately for coin and
// advertisement events to carry it.
void AnalyticsManager::LevelStarted(std::int32_t level) {
    Sdk().LevelStarted(level, {});
    LogEvent("level_started", {AnalyticsParameter("level_index", level)});
    Note({"LevelStarted", level});
}

void AnalyticsManager::LevelCompleted(std::int32_t level) {
    Sdk().LevelCompleted(level, {});
    LogEvent("level_completed", {AnalyticsParameter("level_index", level)});
    AttributionEvent(level);
    Note({"LevelCompleted", level});
}

void AnalyticsManager::LevelFailed(std::int32_t level) {
    Sdk().LevelFailed(level, {});
    LogEvent("level_failed", {AnalyticsParameter("level_index", level)});
    Note({"LevelFailed", level});
}

void AnalyticsManager::CoinEarned(std::int32_t amount, std::int32_t finalAmount, std::string_view source) {
    Sdk().Transaction("coin_earned", _level, amount, finalAmount, source);
    Note({"CoinEarned", _level, amount, finalAmount, std::string(source), {}});
}

void AnalyticsManager::CoinSpent(std::int32_t amount, std::int32_t finalAmount, std::string_view source,
                                 std::string_view itemId) {
    Sdk().Transaction("coin_spent", _level, amount, finalAmount, source);
    AnalyticsParameters p;
    p.Set("item_id", itemId)
        .Set("price", std::int64_t{amount})
        .Set("final_amount", std::int64_t{finalAmount});
    // A purchase produces two SDK events, the transaction and this one with the item and its
    // price, but a single entry in the call record.
    Sdk().CustomEvent("shop_spend", _level, p);
    Note({"CoinSpent", _level, amount, finalAmount, std::string(source), std::string(itemId)});
}

void AnalyticsManager::InterstitialImpression(const Helpers::Ads::InterstitialRequest& request) {
    AnalyticsParameters p;
    p.Set("source", request.Source);
    Sdk().CustomEvent("inter_impression", _level, p);
    Note({"InterstitialImpression", _level, 0, 0, request.Source, {}});
}

void AnalyticsManager::RewardedImpression(const Helpers::Ads::RewardedRequest& request) {
    Sdk().CustomEvent("rewarded_impression", _level, AdParameters(request));
    Note({"RewardedImpression", _level, 0, 0, request.Source, request.ItemId});
}

void AnalyticsManager::RewardedResult(const Helpers::Ads::RewardedRequest& request, AdResult result) {
    // Only a video that was really watched or closed early counts as an outcome; the other results
    // leave neither an event nor a record entry.
    if (result != AdResult::Completed && result != AdResult::Skipped)
        return;
    const bool completed = result == AdResult::Completed;
    Sdk().CustomEvent(completed ? "rewarded_completed" : "rewarded_skipped", _level, AdParameters(request));
    Note({completed ? "RewardedCompleted" : "RewardedSkipped", _level, 0, 0, request.Source, request.ItemId});
}

// For "level_started" with level_index 3 the lines are "level_started event sent!", "With
// parameters:" and "level_index: 3". Without parameters only the first remains.
std::string AnalyticsManager::EventText(std::string_view eventName,
                                        const std::vector<AnalyticsParameter>& parameters) {
    std::string text = std::string(eventName) + " event sent!\n";
    if (!parameters.empty()) {
        text += "With parameters:\n";
        for (const AnalyticsParameter& p : parameters)
            text += p.Id + ": " + p.Object() + "\n";
    }
    return text;
}

// Writes to the log alone; the SDK calls are made separately by the level methods.
void AnalyticsManager::LogEvent(std::string_view eventName,
                                const std::vector<AnalyticsParameter>& parameters) {
    LogSystem::LogManager::Log(this, EventText(eventName, parameters));
}

void AnalyticsManager::AttributionEvent(std::int32_t level) {
    const std::string_view token = MilestoneToken(level);
    // An empty token means the level is no milestone: completing level 9 tracks an event,
    // completing level 10 does not.
    if (!token.empty())
        Engine::Sdk::AttributionSdk::Instance().TrackEvent(token);
}

} // namespace Game::Managers
