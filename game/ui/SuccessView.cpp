#include "ui/SuccessView.h"

#include "data/UserDataManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/Extensions.h"
#include "foundation/ZephTaskHost.h"
#include "level/LevelData.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Text.h>

namespace Game::Views {

using Helpers::Utils::Extensions;

void SuccessView::OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                           Helpers::User::UserDataManager& userDataManager) {
    _levelManager = &levelManager;
    _userDataManager = &userDataManager;
    AttachToStates(gameStateManager);
}

void SuccessView::OnStateChanged(Managers::GameState newState) {
    if (newState == Managers::GameState::SuccessView)
        Show();
    else
        Hide();
}

void SuccessView::Show() {
    SetShown(true);
    const Managers::LevelManager* lm = _levelManager.Get();
    const auto& level = lm ? lm->CurrentLevelData : nullptr;
    if (Engine::UI::Text* title = _title.Get())
        title->SetText(level ? Extensions::Format("Level {0} complete!", level->Level) : "Level complete!");
    if (Engine::UI::Text* coins = _coins.Get()) {
        const std::int32_t balance = _userDataManager && _userDataManager->Progress ? _userDataManager->Progress->CoinAmount : 0;
        coins->SetText(Extensions::Format("+{0}   {1} coins", level ? level->EarningsInLevel : 0, balance));
    }
    Helpers::Utils::SafeStop(*this, _pending);
    _pending = Helpers::Utils::InvokeWithDelay(*this, ShowSeconds, [this] { _gameStateManager->SuccessEnded(); });
}

void SuccessView::Hide() {
    Helpers::Utils::SafeStop(*this, _pending);
    _pending = {};
    SetShown(false);
}

} // namespace Game::Views
