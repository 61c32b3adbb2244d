#pragma once
// CoinAnimation: the burst of coins that flies into a coin counter (the
// success screen's claim, the shop's rewards). Eight coins from a pool leave
// the origin, spread on a circle of 200 canvas units in 0.2 s, then fall into
// the target in 0.5 s (InQuad); each arrival starts the counter climbing and
// ticks the haptics. Completed is raised 2 s after the burst starts, whether
// or not coins are still in flight.
//
// The pooled coins are children of the canvas, anchored at its lower-left
// corner: a screen point divided by the canvas's scale factor is their
// anchored position. Tweens run on scaled time.
//
// Flourishes beyond the burst itself, both optional: sparkles flung from the
// origin when the burst starts and from the target at every arrival, and a
// small punch of the target when a coin lands.

#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Canvas;
class ParticleBurst;
class RectTransform;
} // namespace Engine::UI

namespace Game::UI {

class CoinDisplay;

class CoinAnimation : public Engine::Component {
public:
    // Makes one more coin under `parent`, as the pool's first entry was made.
    using CoinFactory = std::function<Engine::UI::RectTransform&(Engine::Transform& parent)>;

    static constexpr int BurstCoins = 8;
    static constexpr float SpreadRadius = 200.f;  // canvas units
    static constexpr float SpreadDuration = 0.2f; // seconds, default ease
    static constexpr float FlyDuration = 0.5f;    // seconds, InQuad
    static constexpr float CompletedDelay = 2.f;  // seconds from the start of the burst

    // Scene set-up: the pool (at least one coin, all inactive) and how to make more.
    void SetUp(std::vector<Engine::UI::RectTransform*> coins, CoinFactory makeCoin);
    // Optional flourishes (see above).
    void SetFlourish(Engine::UI::ParticleBurst* sparkles, Engine::Transform* punchOnArrival);

    // Set by the caller before each run.
    Engine::Ref<Game::UI::CoinDisplay> CoinDisplay;
    Engine::Ref<Engine::UI::RectTransform> CoinTarget;
    Engine::Ref<Engine::UI::RectTransform> CoinOrigin;
    Engine::Ref<Engine::UI::Canvas> Canvas;
    Helpers::Utils::ZephEvents::ZephEvent<> Completed;

    void AnimateCoins(std::int32_t finalAmount);

    // The screen rectangle of a UI rectangle: its pivot's world x and y, and
    // its size times its world scale. On an overlay canvas that is pixels from
    // the lower-left corner of the screen.
    static Engine::Rect RectTransformToScreenSpace(Engine::UI::RectTransform& transform);

    std::size_t PoolSize() const { return _coins.size(); }
    int CoinsInFlight() const;

private:
    Engine::UI::RectTransform* TakeCoin();
    void CoinArrived(Engine::UI::RectTransform* coin, std::int32_t finalAmount);

    std::vector<Engine::Ref<Engine::UI::RectTransform>> _coins;
    CoinFactory _makeCoin;
    Engine::Ref<Engine::UI::ParticleBurst> _sparkles;
    Engine::Ref<Engine::Transform> _punch;
};

} // namespace Game::UI
