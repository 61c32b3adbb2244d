/*
 * Runs a pool of UI images as short-lived particles. Emit takes free slots, gives them random
 * starting values and switches their objects on; Update ages and moves the live ones and switches
 * them off at the end of their life. Both hand each live particle to Apply, which writes its state
 * to the image. _live must match the number of alive slots, since Update does nothing when it is
 * 0.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/ParticleBurst.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <algorithm>
#include <cmath>

namespace Engine::UI {

// Zero is the one state xorshift can never leave, so it marks "not seeded yet" and is replaced
// before use.
float ParticleBurst::Uniform(float a, float b) {
    if (_state == 0)
        _state = Seed ? Seed : 1;
    // xorshift64*: small, fast, and the same on every platform.
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    const std::uint64_t r = _state * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so unit lies in [0, 1) and never reaches 1.
    const float unit = static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
    return a + (b - a) * unit;
}

void ParticleBurst::Reserve(int particles) {
    if (particles <= static_cast<int>(_particles.size()))
        return;
    _particles.reserve(static_cast<std::size_t>(particles));
    while (static_cast<int>(_particles.size()) < particles) {
        GameObject& go = CreateElement("Particle", GetGameObject());
        auto* rect = go.GetComponent<RectTransform>();
        rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rect->SetPivot({0.5f, 0.5f});
        auto& image = go.AddComponent<Image>();
        image.SetRaycastTarget(false);
        if (!Sprite.empty())
            image.SetSprite(Sprite);
        go.SetActive(false);
        Particle p;
        p.image = &image;
        p.rect = rect;
        _particles.push_back(p);
    }
}

// Grows the pool when no slot is free, from 0 to 8, then 16, 32 and so on, so the second call
// finds one. Growth may move the vector, so references to particles from before the call must not
// be kept.
ParticleBurst::Particle& ParticleBurst::Free() {
    for (Particle& p : _particles)
        if (!p.alive)
            return p;
    Reserve(std::max(8, static_cast<int>(_particles.size()) * 2));
    return Free();
}

void ParticleBurst::Emit(Vector2 position, const ParticleSettings& s) {
    const int colorCount = std::clamp(s.colorCount, 1, static_cast<int>(s.colors.size()));
    for (int i = 0; i < s.count; ++i) {
        Particle& p = Free();
        const float angle = Uniform(s.angleMin, s.angleMax) * Math::Deg2Rad;
        const float speed = Uniform(s.speedMin, s.speedMax);
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        p.position = position;
        if (s.spawnRadius > 0.f)
            p.position += dir * Uniform(0.f, s.spawnRadius);
        p.velocity = dir * speed;
        p.age = 0.f;
        // The lower bound keeps Apply from dividing by zero.
        p.life = std::max(Uniform(s.lifetimeMin, s.lifetimeMax), 1e-3f);
        p.size = Uniform(s.sizeMin, s.sizeMax);
        p.endScale = s.endScale;
        p.popIn = s.popIn;
        p.angle = Uniform(0.f, 360.f);
        p.spin = Uniform(s.spinMin, s.spinMax);
        p.gravity = s.gravity;
        p.drag = s.drag;
        p.fadeStart = std::clamp(s.fadeStart, 0.f, 1.f);
        // The index is held to the last colour in use, whatever float rounding does.
        p.color = s.colors[static_cast<std::size_t>(
            std::min(static_cast<int>(Uniform(0.f, static_cast<float>(colorCount))), colorCount - 1))];
        p.alive = true;
        ++_live;
        p.image->GetGameObject().SetActive(true);
        // Written at once, so the image does not show the slot's previous particle until the next
        // Update.
        Apply(p);
    }
}

void ParticleBurst::Clear() {
    for (Particle& p : _particles) {
        if (!p.alive)
            continue;
        p.alive = false;
        p.image->GetGameObject().SetActive(false);
    }
    _live = 0;
}

void ParticleBurst::Apply(Particle& p) {
    const float t = std::clamp(p.age / p.life, 0.f, 1.f);
    float scale = 1.f + (p.endScale - 1.f) * t;
    if (p.popIn > 0.f && p.age < p.popIn)
        scale *= p.age / p.popIn;
    // Opaque up to fadeStart, then linear to 0 at the end of life: with fadeStart 0.5, t 0.75
    // gives 0.5. A fadeStart of 1 means no fade and would otherwise divide by zero.
    const float alpha =
        t <= p.fadeStart || p.fadeStart >= 1.f ? 1.f : 1.f - (t - p.fadeStart) / (1.f - p.fadeStart);
    p.rect->SetAnchoredPosition(p.position);
    p.rect->SetSizeDelta(Vector2(p.size * scale));
    p.rect->GetTransform().SetLocalEulerAngles({0.f, 0.f, p.angle});
    Color c = p.color;
    c.a *= alpha;
    p.image->SetColor(c);
}

void ParticleBurst::Update() {
    if (_live == 0)
        return;
    const float dt = UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (Particle& p : _particles) {
        if (!p.alive)
            continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            --_live;
            p.image->GetGameObject().SetActive(false);
            continue;
        }
        // Exponential decay makes the drag independent of the frame rate: two steps of dt slow a
        // particle as much as one of 2 * dt.
        p.velocity *= std::exp(-p.drag * dt);
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        Apply(p);
    }
}

} // namespace Engine::UI
