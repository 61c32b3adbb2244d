#include "services/AnalyticsManager.h"

#include <memory>

namespace Game::Managers {
namespace {
std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}
} // namespace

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

void AnalyticsManager::LevelStarted(std::int32_t level) {
    _calls.push_back({"LevelStarted", level});
}

void AnalyticsManager::LevelCompleted(std::int32_t level) {
    _calls.push_back({"LevelCompleted", level});
}

void AnalyticsManager::LevelFailed(std::int32_t level) {
    _calls.push_back({"LevelFailed", level});
}

void AnalyticsManager::CoinEarned(std::int32_t amount, std::int32_t finalAmount, std::string_view source) {
    _calls.push_back({"CoinEarned", _level, amount, finalAmount, std::string(source), {}});
}

void AnalyticsManager::CoinSpent(std::int32_t amount, std::int32_t finalAmount, std::string_view source,
                                 std::string_view itemId) {
    _calls.push_back({"CoinSpent", _level, amount, finalAmount, std::string(source), std::string(itemId)});
}

void AnalyticsManager::InterstitialImpression(const Helpers::Ads::InterstitialRequest& request) {
    _calls.push_back({"InterstitialImpression", _level, 0, 0, request.Source, {}});
}

void AnalyticsManager::RewardedImpression(const Helpers::Ads::RewardedRequest& request) {
    _calls.push_back({"RewardedImpression", _level, 0, 0, request.Source, request.ItemId});
}

void AnalyticsManager::RewardedResult(const Helpers::Ads::RewardedRequest& request, Helpers::Ads::AdResult result) {
    if (result == Helpers::Ads::AdResult::Completed || result == Helpers::Ads::AdResult::Skipped)
        _calls.push_back({result == Helpers::Ads::AdResult::Completed ? "RewardedCompleted" : "RewardedSkipped", _level,
                          0, 0, request.Source, request.ItemId});
}

} // namespace Game::Managers
