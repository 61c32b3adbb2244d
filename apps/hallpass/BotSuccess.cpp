/*
 * Claims the reward on the success screen, one small step per frame. Run first finishes a press
 * under way, then waits out the pause after it, and only then reads the view and starts the next
 * press through Tap. _triedRewarded limits the rewarded claim to one try per showing; later passes
 * take the plain amount.
 */
#include "BotSuccess.h"

#include "TouchDriver.h"
#include "ui/ButtonBase.h"
#include "ui/SuccessView.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/UI/RectTransform.h>
#include <array>

namespace HallPass {

namespace {

bool Usable(const Game::UI::ButtonBase* button) {
    return button && button->Enable && button->GetGameObject().ActiveInHierarchy();
}

// The middle of a button on the screen: overlay canvases measure the world in pixels from the lower left.
Engine::Vector2 ScreenCentre(Game::UI::ButtonBase& button) {
    std::array<Engine::Vector3, 4> corners;
    button.GetGameObject().GetComponent<Engine::UI::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

} // namespace

// On false, out keeps the value it had.
bool ParseClaimChoice(std::string_view text, ClaimChoice& out) {
    if (text == "rewarded")
        out = ClaimChoice::Rewarded;
    else if (text == "plain")
        out = ClaimChoice::Plain;
    else
        return false;
    return true;
}

void SuccessScreenBot::Tap(Game::UI::ButtonBase& button) {
    _at = ScreenCentre(button);
    _touch.Down(0, _at);
    _pressFrames = 1;
}

void SuccessScreenBot::Run(Engine::World& world, bool entered) {
    if (entered) {
        // _pressFrames is left alone here: a finger still down from before has to be lifted by the
        // block below.
        _triedRewarded = false;
        _settle = 0;
    }
    if (_pressFrames > 0) {
        // A press on frame n is lifted on n + 2; frames n + 3 to n + 6 count _settle down, and the
        // view is read again on n + 7.
        if (++_pressFrames > PressFrames) {
            _touch.Up(0, _at);
            _pressFrames = 0;
            _settle = SettleFrames;
        }
        return;
    }
    if (_settle > 0) {
        --_settle;
        return;
    }
    auto* view = world.FindObjectOfType<Game::Views::SuccessView>();
    if (!view || !view->IsShown() || view->Claimed() || view->WaitingForRewarded())
        return;
    Game::UI::ButtonBase* claim = view->ClaimButton();
    const bool rewarded = view->OffersRewarded();
    if (_choice == ClaimChoice::Rewarded && rewarded && !_triedRewarded) {
        if (Usable(claim)) {
            _triedRewarded = true;
            Engine::Log::Info("Autoplay: claim through the rewarded video");
            Tap(*claim);
        }
        // While the claim button cannot be pressed yet, wait here and do not fall through to the
        // plain amount.
        return;
    }
    // The plain amount: no thanks beside a rewarded claim, else the plain claim button itself.
    Game::UI::ButtonBase* plain = rewarded ? view->NoThanksButton() : claim;
    if (Usable(plain)) {
        Engine::Log::Info("Autoplay: take the plain amount");
        Tap(*plain);
    }
}

} // namespace HallPass
