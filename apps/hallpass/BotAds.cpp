#include "BotAds.h"

#include "services/AdManager.h"
#include "services/EditorAds.h"

namespace HallPass {

namespace {
// Frames the finger stays down on the button, and frames to wait after lifting before pressing again.
constexpr int HoldFrames = 2;
constexpr int SettleFrames = 4;

// The simulator, when it has an advertisement on screen.
const Helpers::Ads::EditorAds* SimulatorOnScreen() {
    Helpers::Ads::AdManager* ads = Helpers::Ads::AdManager::Instance;
    const auto* sim = ads ? dynamic_cast<const Helpers::Ads::EditorAds*>(ads->Provider()) : nullptr;
    return sim && (sim->InterstitialOnScreen() || sim->RewardedOnScreen()) ? sim : nullptr;
}
} // namespace

bool BotAds::Step(TouchDriver& touch, bool& pressed, Engine::Vector2 finger) {
    const Helpers::Ads::EditorAds* sim = SimulatorOnScreen();
    if (!sim && _tapFrame == 0)
        return false;
    if (pressed) { // the advertisement came up under the bot's finger: that press is the box's now
        touch.Up(0, finger);
        pressed = false;
        return true;
    }
    if (sim && sim->GetPolicy() != Helpers::Ads::EditorAds::Policy::Buttons)
        return true; // it ends by itself: wait

    const Engine::Vector2 complete = Helpers::Ads::EditorAds::CompleteButtonCentre();
    ++_tapFrame;
    if (_tapFrame == 1)
        touch.Down(0, complete);
    else if (_tapFrame == 1 + HoldFrames)
        touch.Up(0, complete);
    else if (_tapFrame > 1 + HoldFrames + SettleFrames)
        _tapFrame = 0; // the box is gone, or it is time to try again
    return true;
}

} // namespace HallPass
