/*
 * Puts together the services that outlive the scene, then the loading view that uses them.
 * RegisterScenes stores a builder with the world, and BuildOpeningScene does the work when that
 * builder runs. Objects made by hand are bound to the project container first. Services the
 * container creates follow, and ResolveRoots comes after both, because their factories look up
 * what was bound before. The view comes last and gets its screens and an ad hook made from the
 * resolved services.
 */
#include "Scenes/OpeningScene.h"

#include "Audio/GameAudio.h"
#include "Scenes/DebugConsoleHook.h"
#include "Scenes/GameScene.h"
#include "Scenes/OpeningServicesAds.h"
#include "UI/OpeningScreens.h"
#include "UI/UIBuild.h"
#include "data/ClientEnvironment.h"
#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "data/UserDataManager.h"
#include "flow/ContainerManager.h"
#include "flow/TransitionCanvas.h"
#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "gameplay/TouchInteractor.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/NotificationManager.h"
#include "ui/OpeningView.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Window/DisplaySettings.h>
#include <Engine/UI/Image.h>
#include <memory>

namespace Content::Scenes {

using Game::Config::GameConfigManager;
using Game::Managers::AudioManager;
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
    // Held by value and bound by reference, so the container's binding is good for as long as this
    // component lives.
    NotificationManager notificationManager;

protected:
    // The container goes on referring to the member above after the game scene has replaced this
    // one, so the owning object has to survive the load.
    void Awake() override { GetWorld().DontDestroyOnLoad(GetGameObject()); }
};

// Order 100 places this canvas over the message banner's, which is created with 60, so a fade
// covers the banner too.
SceneUtils::TransitionCanvas& BuildTransitionCanvas() {
    Engine::GameObject& canvas = Content::UI::OverlayCanvas("TransitionCanvas", 100);
    Content::UI::FullScreenImage(canvas.GetTransform(), "Cover", Engine::Color::Hex(0x5B4BDB), true);
    auto& overlay = canvas.AddComponent<SceneUtils::TransitionCanvas>();
    // A snappy cover: every screen change fades in and out in 0.12 s (4 frames).
    overlay.SetDuration(OverlayFadeSeconds);
    return overlay;
}

// Called ahead of the work it names, so the last such line in a log tells which step was running
// when a start broke off.
void Step(const char* what) {
    Engine::Log::Info(std::string("Composition: ") + what);
}

} // namespace

void BuildOpeningScene(Engine::SceneContext& context, const OpeningOptions& options) {
    // A name that matches no enumerator falls back to Local instead of stopping the start.
    const EnvironmentType environment =
        Helpers::Utils::EnumFromName<EnvironmentType>(options.environment).value_or(EnvironmentType::Local);

    Step("frame rate 30, vertical sync off");
    // At this rate the 0.12 s overlay fade lasts 3.6 frames, hence the four counted beside it;
    // another rate changes that count.
    Engine::Time::SetTargetFrameRate(30);
    Engine::DisplaySettings::SetVSyncCount(0);
    Engine::Container& app = context.projectContainer;

    Step("touch input");
    TouchSystem::TouchInteractor::InitializeTouchSystem(app, true);

    // The screens first, so that the loading screen is drawn in the first frame.
    const Content::UI::OpeningScreens screens = Content::UI::BuildOpeningScreens();

    Step("scene objects: client environment, transition canvas, audio manager");
    auto& environmentObject = Engine::GameObject::Create("ClientEnvironment");
    auto& clientEnvironment = environmentObject.AddComponent<ClientEnvironment>(environment);
    context.world.DontDestroyOnLoad(environmentObject);
    app.BindInstance(clientEnvironment);
    app.BindInstance(BuildTransitionCanvas());
    app.BindInstance(Content::Audio::BuildAudioManager(context.world));

    Step("services: configuration, player data, ads, settings, notifications");
    auto& services = Engine::GameObject::Create("OpeningServices").AddComponent<OpeningServices>();
    app.BindSingle<GameConfigManager>();
    // The constructor needs an argument, hence the factory. It resolves the client environment
    // when it runs, so that instance must be bound before the roots are resolved.
    app.BindSingle<UserDataManager>([](Engine::Container& c) {
        return std::make_unique<UserDataManager>(c.Resolve<ClientEnvironment>());
    });
    InstallAdServices(app, environment); // connectivity, messages, the ad manager
    app.BindSingle<SettingsManager>();
    // Bound while still without its own dependencies: this lets the settings manager refer to it
    // during ResolveRoots, and the Inject call afterwards closes the circle from the other side.
    app.BindInstance(services.notificationManager);
    app.ResolveRoots();
    app.Inject(services.notificationManager); // now that the settings manager exists

    Step("analytics");
    Game::Managers::AnalyticsManager::Initialize();

    Step("social SDK");
    StartSocialSdk();
    Step("attribution SDK");
    StartAttributionSdk(environment);

    Step("container stored");
    // A plain pointer without ownership, so its readers depend on the project container staying
    // alive. It is set after ResolveRoots, when the services already exist.
    Game::Installers::ContainerManager::MainContainer = &app;
    Step("debug console");
    InstallDebugConsole(environment, options.debugConsole);

    // The view receives its collaborators as pointers and callbacks. The ad hook resolves its
    // three services now but calls StartAdServices when the view runs it, so those services must
    // outlive the view.
    auto& view = Engine::GameObject::Create("OpeningView").AddComponent<Game::UI::OpeningView>();
    view.SetUp(*screens.updatePopup, *screens.loadingBar);
    view.LoadGameScene = options.loadGame;
    // The ad step: the provider starts for the player's id with the configuration's interval.
    view.InitializeAds = [ads = &app.Resolve<Helpers::Ads::AdManager>(),
                          user = &app.Resolve<UserDataManager>(), config = &app.Resolve<GameConfigManager>(),
                          environment] { StartAdServices(*ads, *user, *config, environment); };
}

// The options are captured by value, because the builder may run long after the caller's object is
// gone.
void RegisterScenes(Engine::World& world, const OpeningOptions& options) {
    world.RegisterScene(OpeningSceneName,
                        [options](Engine::SceneContext& c) { BuildOpeningScene(c, options); });
    RegisterGameScene(world);
}

} // namespace Content::Scenes
