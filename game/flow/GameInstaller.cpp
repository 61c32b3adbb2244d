#include "flow/GameInstaller.h"

#include "data/GameConfigManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/EndGame.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Player.h"
#include "level/LevelDataManager.h"
#include "ui/PopupController.h"
#include "ui/TutorialManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>

namespace Game::Installers {

Engine::Container* GameInstaller::MainContainer = nullptr;

namespace {
// Lives in the game scene, so the static reference goes when the scene (or its world) does:
// code that outlives a world must not reach into its freed container.
class MainContainerScope final : public Engine::Component {
public:
    Engine::Container* container = nullptr;
    void OnDestroy() override {
        if (GameInstaller::MainContainer == container)
            GameInstaller::MainContainer = nullptr;
    }
};
} // namespace

void GameInstaller::InstallBindings(Engine::Container& container, Engine::Scene& scene) {
    GameConstants::Initialize();
    container.BindFromScene<Views::PopupController>(scene);
    container.BindFromScene<Managers::LevelManager>(scene);
    container.BindFromScene<Views::TutorialManager>(scene);
    container.BindFromScene<Components::CameraController>(scene);
    container.BindFromScene<Components::Player>(scene);
    container.BindFromScene<Components::EndGame>(scene);
    container.BindSingle<Managers::GameStateManager>();
    container.BindSingle<Level::LevelDataManager>();
    MainContainer = &container;
    Engine::GameObject::Create("GameInstaller").AddComponent<MainContainerScope>().container = &container;
}

} // namespace Game::Installers
