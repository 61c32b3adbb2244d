/*
 * Implements two screens that appear on entering their own game state and hide on any other. The
 * first waits over a loaded level for a touch: Show registers the touch handler, TouchBegin
 * filters touches, passes the level's data to the state manager and unregisters. A visit to the
 * shop removes the handler, and OnShopHidden puts it back. The shop badge is recomputed when the
 * screen appears and when coins or owned items change. The second screen hooks up its retry button
 * each time it is shown.
 */
#include "ui/GameView.h"

#include "data/UserDataManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/Extensions.h"
#include "gameplay/TouchInteractor.h"
#include "level/LevelData.h"
#include "ui/ButtonBase.h"
#include "ui/PopupController.h"
#include "ui/ShopView.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/EventData.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/Text.h>
#include <vector>

namespace Game::Views {

using Helpers::Utils::Extensions;
using Managers::GameState;

void GameView::SetUp(Engine::UI::Text& levelText, UI::ButtonBase& shopButton, Engine::GameObject& shopNewItem,
                     UI::ShopView& shopView) {
    _levelText = &levelText;
    _shopButton = &shopButton;
    _shopNewItem = &shopNewItem;
    _shopView = &shopView;
}

void GameView::OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                        TouchSystem::TouchInteractor& touchInteractor,
                        Helpers::User::UserDataManager& userDataManager) {
    _levelManager = &levelManager;
    _touchInteractor = &touchInteractor;
    _userDataManager = &userDataManager;
    // Looked up on this object itself. Without a raycaster, TouchBegin skips the hit test and a
    // touch anywhere can start the level.
    _raycaster = GetGameObject().GetComponent<Engine::UI::GraphicRaycaster>();
    AttachToStates(gameStateManager);
    // The button comes from SetUp, so SetUp has to run before injection or the click is not
    // connected.
    if (UI::ButtonBase* shop = _shopButton.Get())
        shop->OnClickEvent.SubscribeOnce += {this, &GameView::ShopButtonClicked};
    // The badge follows every change of the balance and of what is owned.
    userDataManager.CoinAmountChanged.SubscribeOnce += {this, &GameView::CoinsChanged};
    userDataManager.ShopStateChangedEvent.SubscribeOnce += {this, &GameView::UpdateBadge};
}

void GameView::OnDestroy() {
    // This override replaces the base method, so the base clean-up has to be called by hand.
    StateScreen::OnDestroy();
    // The pointer is null when OnInject never ran, and then there is nothing to unsubscribe.
    if (_userDataManager) {
        _userDataManager->CoinAmountChanged -= {this, &GameView::CoinsChanged};
        _userDataManager->ShopStateChangedEvent -= {this, &GameView::UpdateBadge};
    }
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        touch->OnTouchBeginEvent -= {this, &GameView::TouchBegin};
}

void GameView::OnStateChanged(GameState newState) {
    if (newState == GameState::GameView)
        Show();
    else
        SetShown(false); // the touch handler stays until a touch is accepted
}

void GameView::Show() {
    SetShown(true);
    // Without a loaded level the label keeps its previous text.
    if (Engine::UI::Text* text = _levelText.Get())
        if (Managers::LevelManager* lm = _levelManager.Get(); lm && lm->CurrentLevelData)
            text->SetText(Extensions::Format("Level {0}", lm->CurrentLevelData->Level));
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        touch->OnTouchBeginEvent.SubscribeOnce += {this, &GameView::TouchBegin};
    UpdateBadge();
}

void GameView::UpdateBadge() {
    Engine::GameObject* badge = _shopNewItem.Get();
    UI::ShopView* shop = _shopView.Get();
    if (!badge)
        return;
    // Progress that is not loaded counts as a balance of 0, and the shop is asked with that
    // amount.
    const std::int32_t coins =
        _userDataManager && _userDataManager->Progress ? _userDataManager->Progress->CoinAmount : 0;
    // Without a shop the badge is switched off.
    badge->SetActive(shop && shop->HasBuyableItem(coins));
}

void GameView::TouchBegin(Engine::Touch t) {
    // This return and the one after the hit test leave the handler registered, so the next touch
    // is judged afresh.
    if (PopupController* popups = _popups.Get(); popups && popups->CurrentPopup())
        return; // the touch belongs to the popup
    // Only this screen's own canvas is tested: UI elsewhere does not hold the level back.
    if (Engine::UI::GraphicRaycaster* raycaster = _raycaster.Get()) {
        Engine::UI::PointerEventData pointer(nullptr);
        pointer.position = t.position;
        std::vector<Engine::UI::RaycastResult> hits;
        raycaster->Raycast(pointer, hits);
        if (!hits.empty())
            return; // on the shop button or another element: wait for the next touch
    }
    // If this call changes the state, OnStateChanged only hides the screen. The removal that
    // follows is what stops later touches from reporting the level again.
    if (Managers::LevelManager* lm = _levelManager.Get())
        _gameStateManager->GameViewTouch(lm->CurrentLevelData);
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        touch->OnTouchBeginEvent -= {this, &GameView::TouchBegin};
}

void GameView::ShopButtonClicked() {
    UI::ShopView* shop = _shopView.Get();
    if (!shop)
        return;
    shop->Show();
    SetShown(false);
    // The handler must go while the shop is open: TouchBegin tests only this screen's canvas, so a
    // tap inside the shop would pass as a touch on the level.
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        touch->OnTouchBeginEvent -= {this, &GameView::TouchBegin};
    shop->OnHideEvent.InvokeOnce += {this, &GameView::OnShopHidden};
}

// Undoes what ShopButtonClicked did. The level label is left alone, but the badge is recomputed
// because a purchase may have changed both the balance and what is left to buy.
void GameView::OnShopHidden() {
    SetShown(true);
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        touch->OnTouchBeginEvent.SubscribeOnce += {this, &GameView::TouchBegin};
    UpdateBadge();
}

// FailView -------------------------------------------------------------------

void FailView::SetUp(UI::ButtonBase& retryButton) {
    _retryButton = &retryButton;
}

void FailView::OnInject(Managers::GameStateManager& gameStateManager) {
    AttachToStates(gameStateManager);
}

void FailView::OnStateChanged(GameState newState) {
    if (newState == GameState::FailView)
        Show();
    else
        SetShown(false);
}

void FailView::Show() {
    SetShown(true);
    // The handler is added on each show rather than once at injection, unlike the shop button's.
    if (UI::ButtonBase* retry = _retryButton.Get())
        retry->OnClickEvent.InvokeOnce += {this, &FailView::RetryTapped};
}

} // namespace Game::Views
