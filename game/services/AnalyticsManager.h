#pragma once
// The analytics facade, as far as this build needs it: a stand-in with no
// analytics SDK behind it. It remembers every call it was asked to make, in
// order, so that tools and tests can see what the game reported; it writes no
// log line. A real provider replaces the bodies of these operations.

#include "services/AdTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Managers {

class AnalyticsManager {
public:
    // One call as the facade received it. Unused fields stay empty or 0.
    struct Call {
        std::string Name;       // the operation: "LevelStarted", "CoinEarned", ...
        std::int32_t Level = 0; // the level given, or the current level for coin events
        std::int64_t Amount = 0;
        std::int64_t FinalAmount = 0;
        std::string Source;
        std::string ItemId;
    };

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
    void LevelCompleted(std::int32_t level);
    void LevelFailed(std::int32_t level);
    // After every change of the balance: the change and the new balance.
    void CoinEarned(std::int32_t amount, std::int32_t finalAmount, std::string_view source);
    void CoinSpent(std::int32_t amount, std::int32_t finalAmount, std::string_view source,
                   std::string_view itemId);

    void InterstitialImpression(const Helpers::Ads::InterstitialRequest& request);
    void RewardedImpression(const Helpers::Ads::RewardedRequest& request);
    void RewardedResult(const Helpers::Ads::RewardedRequest& request, Helpers::Ads::AdResult result);

    const std::vector<Call>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    std::int32_t _level = 0;
    std::vector<Call> _calls;
};

} // namespace Game::Managers
