/*
 * Plays the shop and the progress screen by taps, a little on each frame. Run chooses the screen
 * by the game state. Shop walks _step from opening through picking, buying and closing to Done,
 * while Progress decides afresh each frame from what the view shows. Both press through Tap, which
 * keeps the tap's count and place between frames, so a step whose result shows early still waits
 * for _tapFrames to return to 0.
 */
#include "BotShop.h"

#include "data/ShopItemData.h"
#include "flow/GameState.h"
#include "ui/ButtonBase.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProgressView.h"
#include "ui/ShopItemUi.h"
#include "ui/ShopView.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/UI/RectTransform.h>
#include <array>

namespace HallPass {

using Game::Managers::GameState;

namespace {

// Frames the finger stays down in a tap, and frames to wait after it.
constexpr int TapHold = 2, TapRest = 3;
// Frames after a state is entered before the bot looks (the overlay fades out).
constexpr int Settle = 14;

Game::UI::ButtonBase* ButtonNamed(Engine::World& world, const std::string& name) {
    for (Game::UI::ButtonBase* b : world.FindObjectsOfType<Game::UI::ButtonBase>())
        if (b->GetGameObject().Name() == name)
            return b;
    return nullptr;
}

bool Usable(const Game::UI::ButtonBase* b) {
    return b && b->GetGameObject().ActiveInHierarchy();
}

} // namespace

// Halfway between two opposite corners: (100, 50) and (300, 130) give (200, 90).
Engine::Vector2 ScreenCenter(Engine::UI::RectTransform& rect) {
    std::array<Engine::Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Called once a frame: the finger goes down on call 1 and up on call 2, calls 3 and 4 rest, and
// call 5 resets the count and returns true. False therefore means either a tap under way or no
// usable button to begin on.
bool BotShop::Tap(Game::UI::ButtonBase* button) {
    if (_tapFrames == 0) {
        auto* rect =
            Usable(button) ? button->GetGameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (!rect)
            return false;
        _tapAt = ScreenCenter(*rect);
        _touch.Down(0, _tapAt);
    }
    // Once pressed, the tap runs to its end where it began, even if the button has gone.
    if (++_tapFrames == TapHold)
        _touch.Up(0, _tapAt);
    if (_tapFrames < TapHold + TapRest)
        return false;
    _tapFrames = 0;
    return true;
}

bool BotShop::Run(int state, int framesInState) {
    // A new visit to a state starts over, so the shop is gone through again on the next start
    // screen even after Done.
    if (framesInState == 1) {
        _step = Step::Idle;
        _tapFrames = 0;
        _waitFrames = 0;
        _claimTried = false;
    }
    // Frames 1 to 14 only hold the finger, and only where these choices will need it; the first
    // look is on frame 15.
    if (framesInState <= Settle)
        return state == static_cast<int>(GameState::ProgressView) ||
               (state == static_cast<int>(GameState::GameView) && _shopChoice == ShopChoice::Buy);
    if (state == static_cast<int>(GameState::GameView))
        return Shop(framesInState);
    if (state == static_cast<int>(GameState::ProgressView))
        return Progress(framesInState);
    return false;
}

bool BotShop::Shop(int) {
    if (_shopChoice == ShopChoice::None || _step == Step::Done)
        return false;
    auto* shop = _world.FindObjectOfType<Game::UI::ShopView>(true);
    if (!shop) {
        _step = Step::Done;
        return false;
    }
    switch (_step) {
    case Step::Idle:
    case Step::OpenShop:
        _step = Step::OpenShop;
        // The shop can show before the tap has run out; going on only at 0 keeps the rest of that
        // tap from being counted as the next button's.
        if (shop->IsShown() && _tapFrames == 0) {
            _step = Step::PickItem;
        } else if (Tap(ButtonNamed(_world, "ShopButton")) && !shop->IsShown()) {
            Engine::Log::Warning("Autoplay: the shop did not open; starting the level");
            _step = Step::Done;
        }
        return true;
    case Step::PickItem: {
        // The cheapest coin item it can afford and does not own; ties go to the earlier in the shop.
        const auto& datas = shop->Datas();
        std::shared_ptr<Helpers::User::ShopItemData> best;
        const std::int32_t coins = shop->CoinAmount();
        // Worked out again on each frame. With 500 coins and prices 300, 200, 200 and 900 the
        // second wins: 900 is too dear, and the strict < keeps the earlier 200.
        for (const auto& d : datas)
            if (d->Config && !d->Owned && !d->Config->IsRewarded && d->Config->Price <= coins &&
                (!best || d->Config->Price < best->Config->Price))
                best = d;
        if (!best) {
            _step = Step::Close;
            return true;
        }
        // The tap on the cell has worked once the preview is this very object. The id is kept
        // because Buy does not work out best again.
        if (shop->PreviewData() == best && _tapFrames == 0) {
            _target = best->Id;
            _step = Step::Buy;
            return true;
        }
        for (const auto& ref : shop->Items())
            if (Game::UI::ShopItemUi* cell = ref.Get(); cell && cell->Data == best) {
                Tap(cell->Button());
                return true;
            }
        _step = Step::Close;
        return true;
    }
    case Step::Buy: {
        const auto& preview = shop->PreviewData();
        if (preview && preview->Id == _target && preview->Owned && _tapFrames == 0) {
            Engine::Log::Info("Autoplay: bought \"" + _target + "\"");
            _step = Step::Close;
            return true;
        }
        if (Tap(shop->BuyButton()) && !(preview && preview->Owned))
            _step = Step::Close; // the purchase was refused: leave it
        return true;
    }
    case Step::Close:
        if (!shop->IsShown() && _tapFrames == 0) {
            _step = Step::Done;
            return false;
        }
        Tap(shop->CloseButton());
        return true;
    case Step::Done:
        break;
    }
    return false;
}

bool BotShop::Progress(int) {
    auto* view = _world.FindObjectOfType<Game::UI::ProgressView>(true);
    // True even with no view yet: in this state the finger is not handed back to the bot.
    if (!view || !view->IsShown())
        return true;
    if (Game::UI::ProgressDisplay* display = view->Display(); display && display->Filling())
        return true;
    if (!view->IsFull()) {
        Tap(view->ContinueButton());
        return true;
    }
    if (_progressChoice == ProgressChoice::Claim && !_claimTried) {
        // Set only when the whole tap is through, which allows one claim per visit; after that the
        // miss button is the way on.
        if (Tap(view->ClaimButton()))
            _claimTried = true;
        return true;
    }
    // Missed by choice, or the video did not complete: the miss button once it shows.
    if (!view->WaitingForVideo() && Usable(view->MissButton()) && view->MissButton()->Enable)
        Tap(view->MissButton());
    return true;
}

} // namespace HallPass
