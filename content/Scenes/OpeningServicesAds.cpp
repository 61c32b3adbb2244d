/*
 * Prepares advertisements, connectivity and the outside SDKs in two stages. During composition
 * InstallAdServices binds the connection check, the message banner and a factory for the ad
 * manager, but starts no ads. StartAdServices does that later, once configuration and player data
 * can be read. The social and attribution starts use SDK singletons and do not touch the
 * container.
 */
#include "Scenes/OpeningServicesAds.h"

#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "data/ConfigData.h"
#include "data/Constants.h"
#include "data/EnvironmentType.h"
#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "foundation/LogManager.h"
#include "services/AdManager.h"
#include "services/InternetConnection.h"
#include "ui/InfoText.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Sdk/AttributionSdk.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <memory>

namespace Content::Scenes {

namespace {

// The message banner: a dark rounded strip low on the screen, above every
// screen and below the transition overlay.
Game::UI::InfoText& BuildInfoText() {
    Engine::GameObject& canvas = Content::UI::OverlayCanvas("InfoTextCanvas", 60);
    Engine::GameObject& banner = Engine::GameObject::Create("InfoText", &canvas.GetTransform());
    banner.AddComponent<Engine::UI::RectTransform>().Stretch();
    // The group sits on the banner's root, above both the backing and the text, so one component
    // governs the two together.
    auto& group = banner.AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Image& backing =
        Content::UI::Image(banner.GetTransform(), "Message", {{0.5f, 0.3f}, {920.f, 150.f}},
                           Engine::Color(0.1f, 0.08f, 0.22f, 0.92f), Content::UI::PanelSprite);
    // A child of the backing, so it moves with the strip. The 880 by 130 box inside 920 by 150
    // leaves a margin of 20 at the sides and 10 above and below.
    Engine::UI::Text& text =
        Content::UI::Label(backing.GetTransform(), "Text", {{0.5f, 0.5f}, {880.f, 130.f}}, "", 46.f,
                           Engine::Color(1.f, 1.f, 1.f, 1.f), true);
    auto& info = banner.AddComponent<Game::UI::InfoText>();
    // The backing's RectTransform is dereferenced without a check, which relies on the Image
    // helper having added one.
    info.Setup(text, *backing.GetGameObject().GetComponent<Engine::UI::RectTransform>(), group);
    return info;
}

} // namespace

void InstallAdServices(Engine::Container& app, Helpers::Config::EnvironmentType environmentType) {
    auto& connection =
        Engine::GameObject::Create("InternetConnection").AddComponent<Game::Components::InternetConnection>();
    // Bound ahead of the ad manager, whose factory looks this component up.
    app.BindInstance(connection);
    Game::UI::InfoText& info = BuildInfoText();
    app.BindInstance(info);
    // Called by hand after Setup, so the banner already has its text, rectangle and group.
    info.OnInstaller();
    // The lookup happens when the container builds the manager, not here. TryResolve makes the
    // connection an optional dependency of the manager.
    app.BindSingle<Helpers::Ads::AdManager>([](Engine::Container& c) {
        return std::make_unique<Helpers::Ads::AdManager>(
            c.TryResolve<Game::Components::InternetConnection>());
    });
    (void)environmentType;
}

void StartSocialSdk() {
    Engine::Sdk::SocialSdk& social = Engine::Sdk::SocialSdk::Instance();
    // An SDK that is already up reports activation at once; otherwise the report waits for the
    // initialisation callback. The callback refers to the singleton itself and not to a local
    // object, so it stays valid after this function returns.
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Initialize([&social] { social.ActivateApp(); });
}

void StartAttributionSdk(Helpers::Config::EnvironmentType environmentType) {
    // Local and Development both report to the sandbox.
    Engine::Sdk::AttributionSdk::Instance().Start(Game::Config::Constants::AttributionAppToken,
                                                  environmentType ==
                                                          Helpers::Config::EnvironmentType::Production
                                                      ? Engine::Sdk::AttributionEnvironment::Production
                                                      : Engine::Sdk::AttributionEnvironment::Sandbox);
}

void StartAdServices(Helpers::Ads::AdManager& adManager,
                     const Helpers::User::UserDataManager& userDataManager,
                     const Game::Config::GameConfigManager& gameConfigManager,
                     Helpers::Config::EnvironmentType environmentType) {
    const auto config = gameConfigManager.GetConfig();
    // Both are checked before either is dereferenced. A missing one is logged and the function
    // returns without scheduling another attempt, so a later start needs a new call.
    if (!config || !userDataManager.Progress) {
        LogSystem::LogManager::LogError(&adManager,
                                        "Advertisements start after the configuration and the player "
                                        "data; one of them is missing, so they stay off");
        return;
    }
    adManager.Initialize(userDataManager.Progress->UserId, *config, environmentType);
}

} // namespace Content::Scenes
