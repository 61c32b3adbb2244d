#pragma once
// The tweening library: values animated over time, and sequences of them.
//
//   auto t = Tweens::Move(transform, {0, 1, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([] { ... });
//   auto s = Tweens::Sequence();
//   s.Append(Tweens::Move(a, p, 0.3f)).Join(Tweens::Rotate(a, q, 0.3f)).AppendCallback([] { ... });
//
// A tween starts playing by itself in the first tween phase after it was made
// (normal or late update, see World::Step); its start value is read from the
// target then, unless From() set it, and its delay counts from then. Scaled
// game time drives it unless SetUpdate(..., true) asks for unscaled time.
// A tween whose target object has been destroyed is killed silently.
// Handles are small values; a handle to a finished or killed tween is inert.

#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Ease.h>
#include <cstdint>

namespace Engine {

class TweenManager;
class Transform;

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };
enum class TweenUpdate : std::uint8_t { Normal, Late };

// A value a tween animates: 1 to 4 floats, or a rotation.
struct TweenValue {
    enum class Kind : std::uint8_t { Float, Vector2, Vector3, Vector4, Rotation };
    Kind kind = Kind::Float;
    float v[4] = {0, 0, 0, 0};

    static TweenValue Of(float f) { return {Kind::Float, {f, 0, 0, 0}}; }
    static TweenValue Of(Vector2 p) { return {Kind::Vector2, {p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vector3 p) { return {Kind::Vector3, {p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Vector4 p) { return {Kind::Vector4, {p.x, p.y, p.z, p.w}}; }
    static TweenValue Of(Color c) { return {Kind::Vector4, {c.r, c.g, c.b, c.a}}; }
    static TweenValue Of(Quaternion q) { return {Kind::Rotation, {q.x, q.y, q.z, q.w}}; }
    float AsFloat() const { return v[0]; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Vector4 AsVector4() const { return {v[0], v[1], v[2], v[3]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
    Quaternion AsRotation() const { return Quaternion(v[3], v[0], v[1], v[2]); }
};

using TweenGetter = InplaceFunction<TweenValue(), 48>;
using TweenSetter = InplaceFunction<void(const TweenValue&), 48>;

class Tween {
public:
    Tween() = default;

    // Alive: not completed and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsSequence() const;
    explicit operator bool() const { return IsActive(); }

    // Settings; each returns the same handle for chaining. Set them before the tween starts.
    Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    Tween& SetDelay(float seconds);
    // `loops` plays in all; -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenUpdate update, bool unscaledTime = false);
    Tween& SetUpdate(bool unscaledTime);
    // The object the tween animates: killed with it, and found by Tweens::Kill(target).
    Tween& SetTarget(const Object* target);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Start from this value instead of the target's value at start.
    Tween& From(const TweenValue& value);
    Tween& From(float value) { return From(TweenValue::Of(value)); }
    Tween& From(Vector3 value) { return From(TweenValue::Of(value)); }
    Tween& OnStart(Action callback);
    Tween& OnUpdate(Action callback);
    Tween& OnComplete(Action callback);
    Tween& OnKill(Action callback);

    // Sequences only: add a tween or a callback. The added tween is then driven by the sequence.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween); // at the start time of the last appended or inserted tween
    Tween& Insert(float atSeconds, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(Action callback);
    Tween& InsertCallback(float atSeconds, Action callback);

    // Stops the tween. With `complete`, jumps to the end first and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    float Duration() const; // one loop, without the delay
    float Elapsed() const;  // since the delay ended, over all loops
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* m, std::uint32_t index, std::uint32_t generation)
        : _manager(m), _index(index), _generation(generation) {}
    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

// Makes tweens in the current world's tween manager.
namespace Tweens {

Tween To(TweenGetter getter, TweenSetter setter, const TweenValue& end, float duration);
Tween Sequence();
// Kills every tween whose target is `target`. Returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Running tweens, sequences counted once with their children.
std::size_t ActiveCount();

// Number tween through a getter and a setter of a float.
template <class Get, class Set> Tween Float(Get get, Set set, float end, float duration) {
    return To([get]() { return TweenValue::Of(static_cast<float>(get())); },
              [set](const TweenValue& v) { set(v.AsFloat()); }, TweenValue::Of(end), duration);
}
template <class Get, class Set> Tween Vector(Get get, Set set, Vector3 end, float duration) {
    return To([get]() { return TweenValue::Of(Vector3(get())); },
              [set](const TweenValue& v) { set(v.AsVector3()); }, TweenValue::Of(end), duration);
}

// Transform tweens; each sets the transform as its target.
Tween Move(Transform& t, Vector3 worldPosition, float duration);
Tween LocalMove(Transform& t, Vector3 localPosition, float duration);
// Rotations take the shorter arc.
Tween Rotate(Transform& t, Quaternion worldRotation, float duration);
Tween Rotate(Transform& t, Vector3 worldEuler, float duration);
Tween LocalRotate(Transform& t, Quaternion localRotation, float duration);
Tween LocalRotate(Transform& t, Vector3 localEuler, float duration);
Tween Scale(Transform& t, Vector3 localScale, float duration);
Tween Scale(Transform& t, float uniformScale, float duration);
// Punches: the value swings around its start `vibrato` times, shrinking to rest
// at the start after `duration`. `elasticity` 0..1: how far each swing goes back
// past the start (0 never, 1 as far as forward).
Tween PunchLocalPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);
Tween PunchLocalRotation(Transform& t, Vector3 punchEuler, float duration, int vibrato = 10,
                         float elasticity = 1.f);
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
// Generic punch of a value through a getter and a setter.
Tween Punch(TweenGetter getter, TweenSetter setter, const TweenValue& punch, float duration, int vibrato = 10,
            float elasticity = 1.f);

} // namespace Tweens
} // namespace Engine
