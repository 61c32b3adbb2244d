#pragma once
// The player data service: every other component reads and changes the
// progress through it. Changes are written at the end of the frame in which
// they happen, several changes in one frame making one write.

#include "data/UserDataManagerBase.h"
#include "foundation/ZephEvent.h"

#include <Engine/Core/Task.h>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Helpers::User {

class UserDataManager : public UserDataManagerBase {
public:
    explicit UserDataManager(Helpers::Config::ClientEnvironment& clientEnvironment);
    ~UserDataManager() override;

    // Loads or registers the record, then makes exactly one accessory entry
    // selected and previewed (the first owned and selected one, else the first
    // owned one; "empty" when nothing is owned). Writes nothing by itself.
    void Initialize(std::shared_ptr<const Game::Config::ConfigData> configData) override;

    // Level += 1; saved at the end of the frame.
    void LevelPassed();
    // Credits `amount` (> 0; anything else does nothing), raises CoinAmountChanged,
    // saves, and reports to analytics. `source` names where the coins came from.
    void CoinEarned(std::int32_t amount, std::string_view source);
    // Debits `amount` (> 0) likewise. The balance has no floor: callers check it covers the amount.
    void CoinSpent(std::int32_t amount, std::string_view source, std::string_view itemId);
    // The entry with this id (exact match), appended (and saved) when there is none.
    std::shared_ptr<ShopItemData> GetShopItemData(std::string_view id);
    // Saves when `save`, then raises ShopStateChangedEvent in both cases.
    void ShopItemStateChanged(bool save);

    // Raised with the new balance after every change of the coin amount, in the same call.
    Helpers::Utils::ZephEvents::ZephEvent<std::int32_t> CoinAmountChanged;
    // Raised whenever a screen reports a change of accessory states.
    Helpers::Utils::ZephEvents::ZephEvent<> ShopStateChangedEvent;

    bool WillSaveNextFrame() const { return _willSaveNextFrame; }

    // A failed write is tried again after a back-off (RetryDelays, seconds of
    // game time, the last repeating), when the application loses the focus, and
    // by Flush. True while the progress in memory is not on disk.
    bool SaveFailing() const { return _saveFailing; }
    static constexpr float RetryDelays[] = {1.f, 2.f, 4.f, 8.f, 15.f, 30.f};
    // Writes now what waits to be written (a request of this frame or a failed
    // write). Returns whether the progress in memory is then on disk. For quit.
    bool Flush();

    // Schedules one write at the end of the current frame, unless one already is.
    void SaveUserData() override;
    // After DeleteUserData: drops the old player's pending write and retries and
    // starts a new player in memory (saved at the end of the frame), so nothing
    // of the deleted progress is written back.
    void StartNewPlayer();
    // Writes of the save file since the start (the debug console's frame panel).
    std::uint64_t SaveWrites() const { return _saveWrites; }

protected:
    void RegisterNewUser(std::shared_ptr<const Game::Config::ConfigData> configData) override;

private:
    void WriteNow();
    void ScheduleRetry();

    void ChooseWornAccessory();

    bool _willSaveNextFrame = false;
    std::uint64_t _saveWrites = 0;
    Engine::TaskHandle _scheduledWrite;
    bool _saveFailing = false;
    std::size_t _retries = 0; // failed writes in a row; picks the back-off
    Engine::TaskHandle _retry;
    int _focusListener = 0;
    std::shared_ptr<const Game::Config::ConfigData> _config;
    // Watched by the end-of-frame write: a manager destroyed before then is not touched.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Helpers::User
