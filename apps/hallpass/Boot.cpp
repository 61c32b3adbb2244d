// The opening scene and its boot.
//
// Composition (in the application-wide container, so it survives the change
// to the game scene): ClientEnvironment (a scene object holding --env), then
// GameConfigManager, UserDataManager, SettingsManager and NotificationManager
// as single instances, and the analytics facade. On its first frame the boot
// component runs the configuration, then the player data, then the settings
// and notifications; the player data writes a new player's save file at the
// end of that frame. The loading screen and the game scene come later.

#include "Boot.h"

#include "data/ClientEnvironment.h"
#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "data/UserDataManager.h"
#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"

#include <Engine/Core/World.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <memory>

namespace HallPass {

using Game::Config::GameConfigManager;
using Game::Managers::NotificationManager;
using Helpers::Config::ClientEnvironment;
using Helpers::Config::EnvironmentType;
using Helpers::User::SettingsManager;
using Helpers::User::UserDataManager;

// Owns the services whose injections refer to each other (settings <->
// notifications), which the container cannot create one inside the other.
// Lives on a scene object that survives scene loads, as the services do.
class OpeningServices : public Engine::Component {
public:
    NotificationManager notificationManager;

protected:
    void Awake() override { GetWorld().DontDestroyOnLoad(GetGameObject()); }
};

// Runs the start-up steps in order on its first frame.
class OpeningBoot : public Engine::Component {
public:
    void OnInstaller(GameConfigManager& gameConfigManager, UserDataManager& userDataManager,
                     ClientEnvironment& clientEnvironment, SettingsManager& settingsManager,
                     NotificationManager& notificationManager) {
        _gameConfigManager = &gameConfigManager;
        _userDataManager = &userDataManager;
        _clientEnvironment = &clientEnvironment;
        _settingsManager = &settingsManager;
        _notificationManager = &notificationManager;
    }

protected:
    void Start() override {
        _gameConfigManager->OnInitialize(_clientEnvironment->EnvironmentType);
        _userDataManager->Initialize(_gameConfigManager->GetConfig());
        _settingsManager->Initialize();
        _notificationManager->Initialize(_gameConfigManager->GetConfig());
        LogSystem::LogManager::Log(this, "Services ready; game version " + _gameConfigManager->GameVersion);
    }

private:
    GameConfigManager* _gameConfigManager = nullptr;
    UserDataManager* _userDataManager = nullptr;
    ClientEnvironment* _clientEnvironment = nullptr;
    SettingsManager* _settingsManager = nullptr;
    NotificationManager* _notificationManager = nullptr;
};

namespace {

void BuildOpening(Engine::SceneContext& context, EnvironmentType environment) {
    Engine::Container& app = context.projectContainer;

    auto& environmentObject = Engine::GameObject::Create("ClientEnvironment");
    auto& clientEnvironment = environmentObject.AddComponent<ClientEnvironment>(environment);
    context.world.DontDestroyOnLoad(environmentObject);
    app.BindInstance(clientEnvironment);

    auto& services = Engine::GameObject::Create("OpeningServices").AddComponent<OpeningServices>();
    app.BindInstance(services.notificationManager);

    app.BindSingle<GameConfigManager>();
    app.BindSingle<UserDataManager>([](Engine::Container& c) {
        return std::make_unique<UserDataManager>(c.Resolve<ClientEnvironment>());
    });
    app.BindSingle<SettingsManager>();
    app.ResolveRoots();
    app.Inject(services.notificationManager); // now that the settings manager exists

    Game::Managers::AnalyticsManager::Initialize();

    Engine::GameObject::Create("OpeningBoot").AddComponent<OpeningBoot>();
}

} // namespace

void PrepareServices(const Options& options) {
    // An unreadable file is logged by the service and leaves it without values: every default applies.
    if (!options.remoteConfigFile.empty())
        Engine::Sdk::RemoteConfig::Instance().LoadFile(options.remoteConfigFile);
}

void Boot(Engine::World& world, const Options& options) {
    const EnvironmentType environment =
        Helpers::Utils::EnumFromName<EnvironmentType>(options.environment).value_or(EnvironmentType::Local);
    world.RegisterScene("Opening",
                        [environment](Engine::SceneContext& context) { BuildOpening(context, environment); });
    world.LoadSceneImmediate("Opening");
}

} // namespace HallPass
