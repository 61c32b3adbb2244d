#pragma once
// The advertisement, analytics and connectivity pieces of the opening scene:
// built at its composition and started by its boot. Kept apart from the boot
// itself, which calls these functions.

namespace Engine {
class Container;
}
namespace Helpers::Ads {
class AdManager;
}
namespace Helpers::User {
class UserDataManager;
}
namespace Game::Config {
class GameConfigManager;
}
namespace Helpers::Config {
enum class EnvironmentType : int;
}

namespace Content::Scenes {

// Composition: builds the connectivity check and the message banner (InfoText)
// and binds them, and binds the ad manager (eager, handed the connectivity check).
void InstallAdServices(Engine::Container& app, Helpers::Config::EnvironmentType environmentType);

// Composition, after analytics: the social SDK reports the app's activation
// (once it has initialised), then the attribution SDK starts with the app token,
// in its production environment only for Production.
void StartSocialSdk();
void StartAttributionSdk(Helpers::Config::EnvironmentType environmentType);

// Brings up the advertisements once the player data is loaded: the provider
// starts for the player's id with the configuration's interstitial interval.
void StartAdServices(Helpers::Ads::AdManager& adManager,
                     const Helpers::User::UserDataManager& userDataManager,
                     const Game::Config::GameConfigManager& gameConfigManager,
                     Helpers::Config::EnvironmentType environmentType);

} // namespace Content::Scenes
