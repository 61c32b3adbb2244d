/*
 * Changes the player's progress (level, coins, accessories) and writes it to the preferences.
 * Changes made in one frame share a write: SaveUserData schedules WriteNow for the next frame, and
 * a failed write is tried again after growing counts of attempts pick the next delay. Flush and
 * the loss of focus write at once whatever is waiting or has failed. Initialize must come before
 * the progress methods, which use Progress without testing it.
 */
#include "data/UserDataManager.h"

#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "services/AnalyticsManager.h"

#include <Engine/Platform/Platform.h>
#include <algorithm>
#include <limits>

namespace Helpers::User {

using Game::Managers::AnalyticsManager;
using Helpers::Utils::ZephTaskHost;
using LogSystem::LogManager;

namespace {
// Sums beyond 32 bits stop at the limit instead of wrapping around.
std::int32_t ClampedAdd(std::int32_t a, std::int64_t b) {
    // The sum is formed in 64 bits: 2147483000 + 1000 gives 2147484000, which is then cut to
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

UserDataManager::UserDataManager(Helpers::Config::ClientEnvironment& clientEnvironment)
    : UserDataManagerBase(clientEnvironment) {
    // The application may never come back from the background: what waits is written now.
    _focusListener = Engine::Platform::AddFocusLostListener([this] {
        // Focus can be lost before Initialize, when there is no Progress yet.
        if (Progress && (_willSaveNextFrame || _saveFailing))
            Flush();
    });
}

UserDataManager::~UserDataManager() {
    // The listener captured `this`, so it must not outlive the object.
    Engine::Platform::RemoveFocusLostListener(_focusListener);
}

void UserDataManager::Initialize(std::shared_ptr<const Game::Config::ConfigData> configData) {
    // Kept so that StartNewPlayer can register a new user later without being given the
    // configuration again.
    _config = configData;
    UserDataManagerBase::Initialize(std::move(configData));
    ChooseWornAccessory();
}

// Leaves exactly one entry selected and previewed, and makes sure that it is owned. The first
// entry both owned and selected wins, then the first owned one, then the bare hand. It does not
// save by itself.
void UserDataManager::ChooseWornAccessory() {
    auto& items = Progress->ShopItemDatas;
    if (items.empty()) {
        auto empty = std::make_shared<ShopItemData>("empty");
        empty->Owned = empty->Selected = empty->Preview = true;
        items.push_back(std::move(empty));
    }
    auto chosen =
        std::find_if(items.begin(), items.end(), [](const auto& d) { return d->Owned && d->Selected; });
    if (chosen == items.end())
        chosen = std::find_if(items.begin(), items.end(), [](const auto& d) { return d->Owned; });
    std::shared_ptr<ShopItemData> worn;
    if (chosen != items.end()) {
        worn = *chosen;
    } else {
        // A list without any owned entry (hand-edited): the bare hand, which every player owns.
        auto empty = std::find_if(items.begin(), items.end(), [](const auto& d) { return d->Id == "empty"; });
        if (empty == items.end()) {
            items.push_back(std::make_shared<ShopItemData>("empty"));
            // push_back may move the storage and invalidate iterators, so the new entry is looked
            // up afresh.
            empty = items.end() - 1;
        }
        (*empty)->Owned = true;
        worn = *empty;
    }
    // Clearing everything before marking `worn` also repairs a list in which several entries were
    // selected.
    for (auto& d : items)
        d->Preview = d->Selected = false;
    worn->Preview = worn->Selected = true;
}

void UserDataManager::StartNewPlayer() {
    ZephTaskHost& host = ZephTaskHost::Instance();
    // Pending writes and retries belong to the old progress; they are stopped and their state
    // reset so that the new player's first save starts afresh, with the shortest place in the list
    // of delays.
    if (_scheduledWrite)
        host.StopTimer(_scheduledWrite);
    if (_retry)
        host.StopTimer(_retry);
    _scheduledWrite = _retry = {};
    _willSaveNextFrame = _saveFailing = false;
    _retries = 0;
    RegisterNewUser(_config);
    ChooseWornAccessory();
    CoinAmountChanged.SafeInvoke(Progress->CoinAmount);
}

void UserDataManager::RegisterNewUser(std::shared_ptr<const Game::Config::ConfigData> configData) {
    UserDataManagerBase::RegisterNewUser(std::move(configData));
    // Set after the base class has registered the user, so the starting level is 1 whatever the
    // base left there.
    Progress->Level = 1;
    SaveUserData();
}

void UserDataManager::LevelPassed() {
    Progress->Level = ClampedAdd(Progress->Level, 1);
    SaveUserData();
}

void UserDataManager::CoinEarned(std::int32_t amount, std::string_view source) {
    // Zero and negative amounts are ignored entirely: no event, no save, no analytics.
    if (amount <= 0)
        return;
    Progress->CoinAmount = ClampedAdd(Progress->CoinAmount, amount);
    CoinAmountChanged.SafeInvoke(Progress->CoinAmount);
    SaveUserData();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->CoinEarned(amount, Progress->CoinAmount, source);
}

void UserDataManager::CoinSpent(std::int32_t amount, std::string_view source, std::string_view itemId) {
    if (amount <= 0)
        return;
    // The amount is widened before it is negated. The balance is not compared with it here, so 50
    // coins less 80 gives -30.
    Progress->CoinAmount = ClampedAdd(Progress->CoinAmount, -static_cast<std::int64_t>(amount));
    CoinAmountChanged.SafeInvoke(Progress->CoinAmount);
    SaveUserData();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->CoinSpent(amount, Progress->CoinAmount, source, itemId);
}

// Never returns null: an unknown id gets a new entry, neither owned nor selected, which is saved
// too. The entry is shared, so callers change it in place and then call ShopItemStateChanged.
// Adding may invalidate iterators over the list.
std::shared_ptr<ShopItemData> UserDataManager::GetShopItemData(std::string_view id) {
    for (const auto& d : Progress->ShopItemDatas)
        if (d->Id == id)
            return d;
    auto made = std::make_shared<ShopItemData>(std::string(id));
    Progress->ShopItemDatas.push_back(made);
    SaveUserData();
    return made;
}

void UserDataManager::ShopItemStateChanged(bool save) {
    if (save)
        SaveUserData();
    // Raised even when nothing is saved, for changes such as the preview that exist at run time
    // only.
    ShopStateChangedEvent.SafeInvoke();
}

void UserDataManager::SaveUserData() {
    ZephTaskHost& host = ZephTaskHost::Instance();
    // A scheduled write whose task is gone (its host was switched off) no longer counts.
    if (_willSaveNextFrame && host.IsRunning(_scheduledWrite))
        return;
    _willSaveNextFrame = true;
    // The task may run after this object is gone; the weak pointer is tested before `this` is
    // touched.
    _scheduledWrite = host.WaitForFrame([alive = std::weak_ptr<bool>(_alive), this] {
        if (alive.lock())
            WriteNow();
    });
    // No task could start: the change is written at once rather than never.
    if (!_scheduledWrite)
        WriteNow();
}

// Returns true when nothing was waiting, or when the write succeeded.
bool UserDataManager::Flush() {
    if (Progress && (_willSaveNextFrame || _saveFailing))
        WriteNow();
    return !_saveFailing;
}

void UserDataManager::WriteNow() {
    // Cleared before writing, so a later change schedules a write of its own.
    _willSaveNextFrame = false;
    LogManager::Log(this, "Save User Data");
    // Counts attempts, failed ones included.
    ++_saveWrites;
    if (_prefsManager->SaveUserData(*Progress)) {
        _saveFailing = false;
        _retries = 0;
        if (_retry)
            ZephTaskHost::Instance().StopTimer(_retry);
        _retry = {};
        return;
    }
    _saveFailing = true;
    ScheduleRetry();
}

void UserDataManager::ScheduleRetry() {
    ZephTaskHost& host = ZephTaskHost::Instance();
    // One retry waits at a time; further failures meanwhile neither add a timer nor advance the
    // delay.
    if (host.IsRunning(_retry))
        return;
    constexpr std::size_t steps = std::size(RetryDelays);
    // Past the end of the list the last delay repeats, so retries go on until a write succeeds.
    const float delay = RetryDelays[std::min(_retries, steps - 1)];
    ++_retries;
    _retry = host.Timer(std::chrono::duration<double>(delay), [alive = std::weak_ptr<bool>(_alive), this] {
        if (!alive.lock())
            return;
        // Cleared before WriteNow, so that another failure can schedule the next retry instead of
        // finding this one still running.
        _retry = {};
        // A write due next frame will make the attempt itself, so this one is skipped.
        if (_saveFailing && !_willSaveNextFrame)
            WriteNow();
    });
}

} // namespace Helpers::User
