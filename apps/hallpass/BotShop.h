#pragma once
// The bot's spending choices, played through the touch path like its steering:
//   shop  none  leave the shop alone;
//         buy   on every start screen open the shop, buy the cheapest coin-priced
//               accessory it can afford and does not own (which also selects it),
//               close the shop, and only then let the level start;
//   progress claim  claim a full accessory through the rewarded video, and take
//                   the miss button when the video does not complete;
//            miss   take the miss button.
// A picture that is not full is always continued.

#include "TouchDriver.h"

#include <Engine/Core/Math.h>
#include <string>

namespace Engine {
class World;
namespace UI {
class RectTransform;
}
} // namespace Engine
namespace Game::UI {
class ButtonBase;
}

namespace HallPass {

// The centre of a UI element on the screen, in pixels from the lower-left corner.
Engine::Vector2 ScreenCenter(Engine::UI::RectTransform& rect);

class BotShop {
public:
    enum class ShopChoice { None, Buy };
    enum class ProgressChoice { Claim, Miss };

    explicit BotShop(Engine::World& world) : _world(world), _touch(world) {}
    void Set(ShopChoice shop, ProgressChoice progress) {
        _shopChoice = shop;
        _progressChoice = progress;
    }
    // Called by the bot every frame with the game state and the frames spent in
    // it; true while these choices hold the finger (the bot then waits).
    bool Run(int state, int framesInState);

private:
    enum class Step { Idle, OpenShop, PickItem, Buy, Close, Done };
    bool Shop(int framesInState);
    bool Progress(int framesInState);
    // Presses and releases `button` over a few frames; true once the release went in.
    bool Tap(Game::UI::ButtonBase* button);

    Engine::World& _world;
    TouchDriver _touch;
    ShopChoice _shopChoice = ShopChoice::None;
    ProgressChoice _progressChoice = ProgressChoice::Claim;
    Step _step = Step::Idle;
    int _tapFrames = 0;
    Engine::Vector2 _tapAt{0.f};
    int _waitFrames = 0;
    bool _claimTried = false;
    std::string _target;
};

} // namespace HallPass
