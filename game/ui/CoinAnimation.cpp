/*
 * Flies a burst of pooled coins from CoinOrigin to CoinTarget. AnimateCoins takes each coin
 * through TakeCoin and gives it a two-step tween, whose completion calls CoinArrived to hide the
 * coin and update the display. A coin's active state is the only mark that it is in use, so
 * showing or hiding pooled coins elsewhere changes which ones count as free. SetUp has to come
 * first with at least one coin, because new coins take their parent from an existing one.
 */
#include "ui/CoinAnimation.h"

#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"
#include "services/HapticManager.h"
#include "ui/CoinDisplay.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/ParticleBurst.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UITweens.h>
#include <cmath>

namespace Game::UI {

namespace {

// Gold and white sparkles: a ring when the burst leaves, a small puff at each landing.
Engine::UI::ParticleSettings Sparkle(int count, float speedMin, float speedMax) {
    // Only count and speed differ between uses: 24 fast particles when the burst leaves, 5 slower
    // ones at a landing.
    Engine::UI::ParticleSettings s;
    s.count = count;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.sizeMin = 36.f;
    s.sizeMax = 72.f;
    s.endScale = 0.2f;
    s.gravity = -900.f;
    s.drag = 3.f;
    s.colors = {Engine::Color::Hex(0xFFE066), Engine::Color::Hex(0xFFFFFF), Engine::Color::Hex(0xFFB703),
                Engine::Color::Hex(0xFFF3B0)};
    // Keep this equal to the number of colours listed above.
    s.colorCount = 4;
    return s;
}

} // namespace

void CoinAnimation::SetUp(std::vector<Engine::UI::RectTransform*> coins, CoinFactory makeCoin) {
    _coins.clear();
    for (Engine::UI::RectTransform* coin : coins)
        _coins.emplace_back(coin);
    _makeCoin = std::move(makeCoin);
}

void CoinAnimation::SetFlourish(Engine::UI::ParticleBurst* sparkles, Engine::Transform* punchOnArrival) {
    // Both effects are optional; the code that plays them checks for null first.
    _sparkles = sparkles;
    _punch = punchOnArrival;
}

// x and y are the transform's own position, not a computed corner. The size is multiplied by the
// world scale: 100 wide at scale 1.5 gives 150.
Engine::Rect CoinAnimation::RectTransformToScreenSpace(Engine::UI::RectTransform& transform) {
    const Engine::Vector3 position = transform.GetTransform().Position();
    const Engine::Vector3 scale = transform.GetTransform().LossyScale();
    const Engine::Vector2 size = transform.Size();
    return {position.x, position.y, size.x * scale.x, size.y * scale.y};
}

// Counts by active state in the hierarchy, so coins under a hidden parent do not count.
int CoinAnimation::CoinsInFlight() const {
    int n = 0;
    for (const auto& coin : _coins)
        if (const Engine::UI::RectTransform* c = coin.Get(); c && c->GetGameObject().ActiveInHierarchy())
            ++n;
    return n;
}

// Returns the first inactive coin, already activated, or grows the pool by one. If a burst needs
// ten coins and four are idle, four are reused and six are made. Returns null only when it cannot
// grow.
Engine::UI::RectTransform* CoinAnimation::TakeCoin() {
    Engine::UI::RectTransform* first = nullptr;
    for (const auto& coin : _coins) {
        Engine::UI::RectTransform* c = coin.Get();
        // A coin destroyed since SetUp leaves an empty reference, which is passed over.
        if (!c)
            continue;
        if (!first)
            first = c;
        if (!c->GetGameObject().ActiveInHierarchy()) {
            c->GetGameObject().SetActive(true);
            return c;
        }
    }
    if (!first || !_makeCoin) {
        LogSystem::LogManager::LogError(this,
                                        "The coin pool is empty: give SetUp at least one coin and a factory");
        return nullptr;
    }
    // The copy goes under the first coin's parent, so its anchored positions are measured in the
    // same space. A coin without a parent serves as the parent itself.
    Engine::Transform* parent = first->GetTransform().Parent();
    Engine::UI::RectTransform& copy = _makeCoin(parent ? *parent : first->GetTransform());
    // The new coin stays in the pool for later bursts.
    _coins.emplace_back(&copy);
    copy.GetGameObject().SetActive(true);
    return &copy;
}

void CoinAnimation::AnimateCoins(std::int32_t finalAmount) {
    Engine::UI::Canvas* canvas = Canvas.Get();
    Engine::UI::RectTransform* origin = CoinOrigin.Get();
    Engine::UI::RectTransform* target = CoinTarget.Get();
    if (canvas && origin && target) {
        // Positions are divided by the canvas scale to get canvas units: 300 on screen at scale
        // 1.5 becomes 200.
        const float s = canvas->RootCanvas().ScaleFactor();
        const Engine::Rect from = RectTransformToScreenSpace(*origin);
        const Engine::Vector2 o{from.x / s, from.y / s};
        const Engine::Rect to = RectTransformToScreenSpace(*target);
        const Engine::Vector2 t{to.x / s, to.y / s};
        const Engine::Vector2 size = target->Size();
        if (Engine::UI::ParticleBurst* sparkles = _sparkles.Get())
            sparkles->Emit(o, Sparkle(24, 450.f, 900.f));
        for (int i = 0; i < BurstCoins; ++i) {
            Engine::UI::RectTransform* coin = TakeCoin();
            // TakeCoin has already logged the error, and another try would fail the same way.
            if (!coin)
                break;
            coin->SetAnchoredPosition(o);
            // Coins take the target's size, so they match it when they land.
            coin->SetSizeDelta(size);
            // Spaces the coins evenly on a circle around the origin; coin 0 goes straight along
            // positive x.
            const float a = 2.f * static_cast<float>(i) * Engine::Math::Pi / static_cast<float>(BurstCoins);
            const Engine::Vector2 spread{o.x + SpreadRadius * std::cos(a), o.y + SpreadRadius * std::sin(a)};
            Engine::Tween sequence = Engine::Tweens::Sequence();
            // All coins start together with the same durations, so they also land together, after
            // SpreadDuration plus FlyDuration.
            sequence.Append(Engine::Tweens::AnchorPos(*coin, spread, SpreadDuration))
                .Append(Engine::Tweens::AnchorPos(*coin, t, FlyDuration).SetEase(Engine::Ease::InQuad))
                .SetTarget(coin)
                .OnComplete([this, coin, finalAmount] { CoinArrived(coin, finalAmount); });
        }
    } else {
        LogSystem::LogManager::LogError(this, "Set Canvas, CoinOrigin and CoinTarget before AnimateCoins");
    }
    // Scheduled even when the references are missing or the pool is empty, so whoever waits for
    // Completed still hears it. The delay counts from this call, not from the last landing.
    Helpers::Utils::InvokeWithDelay(*this, CompletedDelay, [this] { Completed.SafeInvoke(); });
}

void CoinAnimation::CoinArrived(Engine::UI::RectTransform* coin, std::int32_t finalAmount) {
    // Frees the coin for the next TakeCoin; its position is still read below for the puff.
    coin->GetGameObject().SetActive(false);
    // Every coin passes the full final amount, not a share, so the total does not depend on how
    // many coins flew.
    if (Game::UI::CoinDisplay* display = CoinDisplay.Get())
        display->AnimateText(finalAmount, {}, 0.f);
    Game::Managers::HapticManager::LightImpact(0.f, true);
    if (Engine::UI::ParticleBurst* sparkles = _sparkles.Get()) {
        const Engine::Vector2 at = coin->AnchoredPosition();
        sparkles->Emit(at, Sparkle(5, 200.f, 500.f));
    }
    if (Engine::Transform* punch = _punch.Get()) {
        // Landings can overlap a running punch. It is stopped and the scale put back to 1, or the
        // new punch would start from a half-way scale. The object's rest scale therefore has to be
        // 1.
        Engine::Tweens::Kill(punch);
        punch->SetLocalScale(Engine::Vector3(1.f));
        Engine::Tweens::PunchScale(*punch, {0.22f, 0.22f, 0.f}, 0.25f, 6, 0.5f);
    }
}

} // namespace Game::UI
