#pragma once
// Storage and stepping of the tweens of one world. Tweens live in a pool that
// grows but never shrinks, so a running tween, and making one once the pool
// has room, allocates nothing.

#include <Engine/Tween/Tween.h>
#include <deque>
#include <vector>

namespace Engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager.
    static TweenManager& Current();

    // Advances the tweens of one update kind by the frame's scaled and unscaled deltas.
    void Update(TweenUpdate update, float deltaTime, float unscaledDeltaTime);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    std::size_t ActiveCount() const;
    // Pool capacity to reserve up front.
    void Reserve(std::size_t tweens);

private:
    friend class Tween;
    friend Tween Tweens::To(TweenGetter, TweenSetter, const TweenValue&, float);
    friend Tween Tweens::Sequence();
    friend Tween Tweens::Punch(TweenGetter, TweenSetter, const TweenValue&, float, int, float);

    struct Item {
        float start = 0.f;
        float end = 0.f;
        std::uint32_t child = 0; // pool index of a nested tween; 0 for a callback
        bool done = false;       // reached its end (tween) or fired (callback) in this loop
        bool begun = false;      // the nested tween has been applied at least once in this loop
        Action callback;
    };

    struct Data {
        std::uint32_t generation = 1;
        bool alive = false;
        bool killed = false;
        bool isSequence = false;
        bool playing = true;
        bool started = false;
        bool fromSet = false;
        bool relative = false;
        bool unscaled = false;
        bool isPunch = false;
        bool inSequence = false;
        bool onStartFired = false;
        TweenUpdate update = TweenUpdate::Normal;
        Ease ease = Ease::Unset;
        LoopType loopType = LoopType::Restart;
        float overshoot = DefaultOvershoot;
        float duration = 0.f;
        float delay = 0.f;
        float delayElapsed = 0.f;
        float elapsed = 0.f;      // since the delay ended
        float sequenceTime = 0.f; // sequences: local time reached in the current loop
        int loops = 1;
        int completedLoops = 0;
        int vibrato = 10;
        float elasticity = 1.f;
        std::uint64_t serial = 0;
        ObjectId targetId{};
        const Object* target = nullptr;
        TweenValue startValue, endValue, change;
        TweenGetter getter;
        TweenSetter setter;
        Action onStart, onUpdate, onComplete, onKill;
        std::vector<Item> items; // sequences
        float lastInsertTime = 0.f;
    };

    Tween Make(bool sequence);
    Data* Get(const Tween& t);
    const Data* Get(const Tween& t) const;
    void Advance(std::uint32_t index, float dt);
    void Startup(Data& d);
    bool TargetDead(const Data& d) const;
    float TotalDuration(const Data& d) const; // all loops; < 0 for infinite
    void ApplyTweener(Data& d, int loop, float position);
    void GotoSequence(std::uint32_t index, float from, float to, bool fireCallbacks);
    void RewindSequence(std::uint32_t index);
    void CompleteAndKill(std::uint32_t index, bool fireOnComplete);
    void KillIndex(std::uint32_t index, bool fireOnKill);
    void Free(std::uint32_t index);
    void AddItem(Tween& sequence, float at, Tween child, bool asJoin);

    std::deque<Data> _pool; // index 0 unused; a deque so that references survive growth
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _toFree;
    std::uint64_t _serial = 0;
    int _updating = 0;
};

} // namespace Engine
