#pragma once
// A burst of short-lived UI sprites flung from a point: sparkles where coins
// land, confetti over a reward, a puff behind a "+N". The component sits on a
// UI element and keeps a pool of image children (one per live particle),
// which it moves itself in Update: no tween per particle, and once the pool
// has grown to the largest burst, emitting and animating allocate nothing.
//
// Positions are in the element's own units, measured from its lower-left
// corner: on an element stretched over an overlay canvas that is a screen
// pixel divided by the canvas's scale factor.
//
// Bursts draw from a generator of their own (Seed), never from the game's
// shared random sequence: adding a sparkle does not change what the game does.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {

class Image;
class RectTransform;

// How the particles of one Emit start and age. Angles in degrees, 0 along +x,
// counter-clockwise; times in seconds; lengths in the element's units.
struct ParticleSettings {
    int count = 12;                               // particles in the burst
    float angleMin = 0.f, angleMax = 360.f;       // launch direction range
    float speedMin = 300.f, speedMax = 700.f;     // launch speed, units per second
    float lifetimeMin = 0.5f, lifetimeMax = 0.9f; // seconds each particle lives
    float sizeMin = 24.f, sizeMax = 48.f;         // edge length at launch
    float endScale = 0.3f;                        // size factor reached at the end of life (linear)
    float popIn = 0.08f;                          // seconds over which a particle grows from nothing
    float gravity = -1500.f;                      // units per second² along y; negative falls
    float drag = 2.f;                             // per second: speed shrinks by e^(-drag·t)
    float spinMin = -540.f, spinMax = 540.f;      // degrees per second
    float fadeStart = 0.6f;                       // share of the life after which alpha falls to 0
    float spawnRadius = 0.f;                      // particles start on a disc of this radius
    std::array<Color, 4> colors{Color::White(), Color::White(), Color::White(), Color::White()};
    int colorCount = 1; // how many of `colors` are picked from, 1 to 4
};

class ParticleBurst final : public Component {
public:
    // Sprite every particle shows; empty: plain squares. Set before the first Emit.
    std::string Sprite;
    bool UnscaledTime = false; // default false: particles age with scaled game time
    std::uint64_t Seed = 0x5EED5EEDu;

    // Makes the pool at least this large now, so that bursts up to that size never allocate.
    void Reserve(int particles);
    void Emit(Vector2 position, const ParticleSettings& settings);
    int LiveCount() const { return _live; }
    // Ends every particle at once.
    void Clear();

protected:
    void Update() override;
    void OnDisable() override { Clear(); }

private:
    struct Particle {
        Image* image = nullptr;
        RectTransform* rect = nullptr;
        Vector2 position{0.f}, velocity{0.f};
        float age = 0.f, life = 1.f, size = 1.f, endScale = 1.f, popIn = 0.f;
        float angle = 0.f, spin = 0.f, gravity = 0.f, drag = 0.f, fadeStart = 1.f;
        Color color = Color::White();
        bool alive = false;
    };
    Particle& Free();
    float Uniform(float a, float b);
    void Apply(Particle& p);

    std::vector<Particle> _particles;
    int _live = 0;
    std::uint64_t _state = 0;
};

} // namespace Engine::UI
