#include "Scenes/OpeningServicesAds.h"

#include "data/ConfigData.h"
#include "data/EnvironmentType.h"
#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "foundation/LogManager.h"
#include "services/AdManager.h"

namespace Content::Scenes {

void StartAdServices(Helpers::Ads::AdManager& adManager, const Helpers::User::UserDataManager& userDataManager,
                     const Game::Config::GameConfigManager& gameConfigManager,
                     Helpers::Config::EnvironmentType environmentType) {
    const auto config = gameConfigManager.GetConfig();
    if (!config || !userDataManager.Progress) {
        LogSystem::LogManager::LogError(&adManager, "Advertisements start after the configuration and the player "
                                                    "data; one of them is missing, so they stay off");
        return;
    }
    adManager.Initialize(userDataManager.Progress->UserId, *config, environmentType);
}

} // namespace Content::Scenes
