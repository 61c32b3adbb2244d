#include "data/UserDataManager.h"

#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <limits>

namespace Helpers::User {

using Game::Managers::AnalyticsManager;
using LogSystem::LogManager;

namespace {
// Sums beyond 32 bits stop at the limit instead of wrapping around.
std::int32_t ClampedAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

UserDataManager::UserDataManager(Helpers::Config::ClientEnvironment& clientEnvironment)
    : UserDataManagerBase(clientEnvironment) {}

UserDataManager::~UserDataManager() = default;

void UserDataManager::Initialize(std::shared_ptr<const Game::Config::ConfigData> configData) {
    _config = configData;
    UserDataManagerBase::Initialize(std::move(configData));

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
            empty = items.end() - 1;
        }
        (*empty)->Owned = true;
        worn = *empty;
    }
    for (auto& d : items)
        d->Preview = d->Selected = false;
    worn->Preview = worn->Selected = true;
}

void UserDataManager::RegisterNewUser(std::shared_ptr<const Game::Config::ConfigData> configData) {
    UserDataManagerBase::RegisterNewUser(std::move(configData));
    Progress->Level = 1;
    SaveUserData();
}

void UserDataManager::LevelPassed() {
    Progress->Level = ClampedAdd(Progress->Level, 1);
    SaveUserData();
}

void UserDataManager::CoinEarned(std::int32_t amount, std::string_view source) {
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
    Progress->CoinAmount = ClampedAdd(Progress->CoinAmount, -static_cast<std::int64_t>(amount));
    CoinAmountChanged.SafeInvoke(Progress->CoinAmount);
    SaveUserData();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->CoinSpent(amount, Progress->CoinAmount, source, itemId);
}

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
    ShopStateChangedEvent.SafeInvoke();
}

void UserDataManager::SaveUserData() {
    if (_willSaveNextFrame)
        return;
    _willSaveNextFrame = true;
    Helpers::Utils::ZephTaskHost::Instance().WaitForFrame([alive = std::weak_ptr<bool>(_alive), this] {
        if (alive.lock())
            WriteNow();
    });
}

void UserDataManager::WriteNow() {
    _willSaveNextFrame = false;
    LogManager::Log(this, "Save User Data");
    _prefsManager->SaveUserData(*Progress);
}

} // namespace Helpers::User
