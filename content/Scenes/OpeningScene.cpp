#include "Scenes/OpeningScene.h"

#include "Scenes/DebugConsoleHook.h"
#include "Scenes/GameScene.h"
#include "Scenes/OpeningServicesAds.h"
#include "UI/UIBuild.h"
#include "data/ClientEnvironment.h"
#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "data/UserDataManager.h"
#include "flow/TransitionCanvas.h"
#include "flow/ZephSceneManager.h"
#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "gameplay/TouchInteractor.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"

#include <Engine/Core/World.h>
#include <Engine/UI/Image.h>

#include <memory>

namespace Content::Scenes {

using Game::Config::GameConfigManager;
using Game::Managers::NotificationManager;
using Helpers::Config::ClientEnvironment;
using Helpers::Config::EnvironmentType;
using Helpers::User::SettingsManager;
using Helpers::User::UserDataManager;

namespace {

// Owns the services whose injections refer to each other (settings <->
// notifications), which the container cannot create one inside the other.
class OpeningServices : public Engine::Component {
public:
    NotificationManager notificationManager;

protected:
    void Awake() override { GetWorld().DontDestroyOnLoad(GetGameObject()); }
};

SceneUtils::TransitionCanvas& BuildTransitionCanvas() {
    Engine::GameObject& canvas = Content::UI::OverlayCanvas("TransitionCanvas", 100);
    Content::UI::FullScreenImage(canvas.GetTransform(), "Cover", Engine::Color::Hex(0x5B4BDB), true);
    auto& overlay = canvas.AddComponent<SceneUtils::TransitionCanvas>();
    // A snappy cover: every screen change fades in and out in 0.12 s (4 frames).
    overlay.SetDuration(OverlayFadeSeconds);
    return overlay;
}

void BuildTitleCard() {
    Engine::GameObject& canvas = Content::UI::OverlayCanvas("Title", 0);
    Content::UI::FullScreenImage(canvas.GetTransform(), "Background", Engine::Color::Hex(0x5B4BDB));
    Content::UI::Label(canvas.GetTransform(), "Name", {{0.5f, 0.55f}, {1000.f, 300.f}}, "Hall Pass Heist", 120.f,
                       Engine::Color::Hex(0xFFD23F));
}

} // namespace

// Brings the services up in order on its first frame, then loads the game.
class OpeningBoot : public Engine::Component {
public:
    void OnInstaller(GameConfigManager& gameConfigManager, UserDataManager& userDataManager,
                     ClientEnvironment& clientEnvironment, SettingsManager& settingsManager,
                     NotificationManager& notificationManager, Helpers::Ads::AdManager& adManager,
                     SceneUtils::TransitionCanvas& transitionCanvas) {
        _gameConfigManager = &gameConfigManager;
        _userDataManager = &userDataManager;
        _clientEnvironment = &clientEnvironment;
        _settingsManager = &settingsManager;
        _notificationManager = &notificationManager;
        _adManager = &adManager;
        _transitionCanvas = &transitionCanvas;
    }
    bool loadGame = true;

protected:
    void Start() override {
        _gameConfigManager->OnInitialize(_clientEnvironment->EnvironmentType);
        _userDataManager->Initialize(_gameConfigManager->GetConfig());
        StartAdServices(*_adManager, *_userDataManager, *_gameConfigManager, _clientEnvironment->EnvironmentType);
        _settingsManager->Initialize();
        _notificationManager->Initialize(_gameConfigManager->GetConfig());
        LogSystem::LogManager::Log(this, "Services ready; game version " + _gameConfigManager->GameVersion);
        if (loadGame)
            SceneUtils::ZephSceneManager::LoadScene(SceneUtils::ZephScene::Game, _transitionCanvas);
    }

private:
    GameConfigManager* _gameConfigManager = nullptr;
    UserDataManager* _userDataManager = nullptr;
    ClientEnvironment* _clientEnvironment = nullptr;
    SettingsManager* _settingsManager = nullptr;
    NotificationManager* _notificationManager = nullptr;
    Helpers::Ads::AdManager* _adManager = nullptr;
    SceneUtils::TransitionCanvas* _transitionCanvas = nullptr;
};

void BuildOpeningScene(Engine::SceneContext& context, const OpeningOptions& options) {
    Engine::Container& app = context.projectContainer;
    const EnvironmentType environment =
        Helpers::Utils::EnumFromName<EnvironmentType>(options.environment).value_or(EnvironmentType::Local);

    TouchSystem::TouchInteractor::InitializeTouchSystem(app, true);

    auto& environmentObject = Engine::GameObject::Create("ClientEnvironment");
    auto& clientEnvironment = environmentObject.AddComponent<ClientEnvironment>(environment);
    context.world.DontDestroyOnLoad(environmentObject);
    app.BindInstance(clientEnvironment);
    app.BindInstance(BuildTransitionCanvas());

    auto& services = Engine::GameObject::Create("OpeningServices").AddComponent<OpeningServices>();
    app.BindInstance(services.notificationManager);
    app.BindSingle<GameConfigManager>();
    app.BindSingle<UserDataManager>([](Engine::Container& c) {
        return std::make_unique<UserDataManager>(c.Resolve<ClientEnvironment>());
    });
    InstallAdServices(app, environment); // connectivity, messages, the ad manager, tracking SDKs
    app.BindSingle<SettingsManager>();
    app.ResolveRoots();
    app.Inject(services.notificationManager); // now that the settings manager exists

    Game::Managers::AnalyticsManager::Initialize();
    InstallDebugConsole(environment, options.debugConsole);
    BuildTitleCard();
    Engine::GameObject::Create("OpeningBoot").AddComponent<OpeningBoot>().loadGame = options.loadGame;
}

void RegisterScenes(Engine::World& world, const OpeningOptions& options) {
    world.RegisterScene(OpeningSceneName, [options](Engine::SceneContext& c) { BuildOpeningScene(c, options); });
    RegisterGameScene(world);
}

} // namespace Content::Scenes
