/*
 * Animates values over time. A pool of slots holds getters, setters, timing and callbacks, and
 * callers keep handles that find their slot by index and generation; a handle whose slot was freed
 * or reused resolves to null, so its setters do nothing and its queries return defaults. Update
 * advances the playing top-level tweens of one update phase: wait out the delay, capture the start
 * value once, ease the position, hand the result to the setter. Sequences hold timed items and
 * drive their children themselves, so Update skips nested tweens. Slots killed during an update
 * are freed only when the outermost update ends.
 */
#include <Engine/Core/Transform.h>
#include <Engine/Core/World.h>
#include <Engine/Tween/TweenManager.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {
// Frame times are summed in floats: a time within this of a mark has reached it.
constexpr float TimeEpsilon = 1e-5f;
} // namespace

// Handle ------------------------------------------------------------------------

#define TWEEN_DATA(ret)                                                                                      \
    auto* d = _manager ? _manager->Get(*this) : nullptr;                                                     \
    if (!d)                                                                                                  \
        return ret;

// Get hides killed slots, so this is already false inside the tween's own OnComplete and OnKill
// callbacks.
bool Tween::IsActive() const {
    return _manager && _manager->Get(*this);
}
bool Tween::IsPlaying() const {
    TWEEN_DATA(false)
    return d->playing;
}
bool Tween::IsSequence() const {
    TWEEN_DATA(false)
    return d->isSequence;
}

// A tweener whose ease stays Unset gets DefaultTweenEase when ApplyTweener evaluates it.
Tween& Tween::SetEase(Ease ease, float overshoot) {
    TWEEN_DATA(*this)
    d->ease = ease;
    d->overshoot = overshoot;
    return *this;
}

// Advance counts this down before Startup, so the start value is read after the wait. AddItem
// folds the delay into the item's start time, so a delay set on a tween that is already nested has
// no effect.
Tween& Tween::SetDelay(float seconds) {
    TWEEN_DATA(*this)
    d->delay = std::max(0.f, seconds);
    return *this;
}

// Any negative count becomes -1, the endless mark that TotalDuration tests for, and 0 becomes 1:
// -5 gives -1, 0 gives 1, 3 stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_DATA(*this)
    d->loops = loops < 0 ? -1 : std::max(1, loops);
    d->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update, bool unscaledTime) {
    TWEEN_DATA(*this)
    d->update = update;
    d->unscaled = unscaledTime;
    return *this;
}

// Changes only the clock and leaves the update phase as it was.
Tween& Tween::SetUpdate(bool unscaledTime) {
    TWEEN_DATA(*this)
    d->unscaled = unscaledTime;
    return *this;
}

// The pointer is kept for comparison in Kill, while the id lets TargetDead test whether the object
// still exists without touching the pointer.
Tween& Tween::SetTarget(const Object* target) {
    TWEEN_DATA(*this)
    d->target = target;
    d->targetId = target ? target->Id() : ObjectId{};
    return *this;
}

// Read once in Startup, so a change after the tween has started does nothing. Punch tweens return
// from Startup before this flag is looked at.
Tween& Tween::SetRelative(bool relative) {
    TWEEN_DATA(*this)
    d->relative = relative;
    return *this;
}

// Makes Startup write this value through the setter instead of reading the getter. That happens
// after any delay, so the object keeps its old value until then.
Tween& Tween::From(const TweenValue& value) {
    TWEEN_DATA(*this)
    d->startValue = value;
    d->fromSet = true;
    return *this;
}

// Each event has a single callback slot, so setting it again replaces the earlier callback.
Tween& Tween::OnStart(Action cb) {
    TWEEN_DATA(*this)
    d->onStart = std::move(cb);
    return *this;
}
// Called by Advance after the new value is applied, so it runs only for tweens that Update drives
// directly, not for children of a sequence.
Tween& Tween::OnUpdate(Action cb) {
    TWEEN_DATA(*this)
    d->onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Action cb) {
    TWEEN_DATA(*this)
    d->onComplete = std::move(cb);
    return *this;
}
// Also runs after a normal completion, following OnComplete. It is not called when the target has
// died, nor for children killed along with their sequence.
Tween& Tween::OnKill(Action cb) {
    TWEEN_DATA(*this)
    d->onKill = std::move(cb);
    return *this;
}

// Starts the child at the sequence's present end: appending tweens of 1 s and 2 s places them at
// 0-1 and 1-3. AddItem ignores the call if this is not a sequence.
Tween& Tween::Append(Tween tween) {
    TWEEN_DATA(*this)
    _manager->AddItem(*this, d->duration, tween, false);
    return *this;
}
// Starts the child together with the tween added last: after a tween placed at 1 s, Join also
// places at 1 s. Intervals and callbacks appended in between do not move that mark.
Tween& Tween::Join(Tween tween) {
    TWEEN_DATA(*this)
    _manager->AddItem(*this, d->lastInsertTime, tween, true);
    return *this;
}
// Takes a time from the sequence's start, with negatives raised to 0, and moves the mark that a
// following Join uses.
Tween& Tween::Insert(float at, Tween tween) {
    TWEEN_DATA(*this)
    _manager->AddItem(*this, std::max(0.f, at), tween, false);
    return *this;
}
// A gap needs no item: a longer duration is enough, because the next Append starts at that
// duration.
Tween& Tween::AppendInterval(float seconds) {
    TWEEN_DATA(*this)
    if (d->isSequence)
        d->duration += std::max(0.f, seconds);
    return *this;
}
// Every item shifts by the same amount, and so does the Join mark, so that a later Join still
// lines up with the tween added last.
Tween& Tween::PrependInterval(float seconds) {
    TWEEN_DATA(*this)
    if (!d->isSequence)
        return *this;
    seconds = std::max(0.f, seconds);
    for (auto& item : d->items) {
        item.start += seconds;
        item.end += seconds;
    }
    d->duration += seconds;
    d->lastInsertTime += seconds;
    return *this;
}
Tween& Tween::AppendCallback(Action cb) {
    TWEEN_DATA(*this)
    return InsertCallback(d->duration, std::move(cb));
}
// Stores an item of zero length without a child, which is how GotoSequence tells a callback from a
// tween. The Join mark stays where it is.
Tween& Tween::InsertCallback(float at, Action cb) {
    TWEEN_DATA(*this)
    if (!d->isSequence)
        return *this;
    TweenManager::Item item;
    item.start = item.end = std::max(0.f, at);
    item.callback = std::move(cb);
    d->items.push_back(std::move(item));
    d->duration = std::max(d->duration, at);
    return *this;
}

// With complete set, the tween jumps to its end value before it dies. A second call finds no
// active slot and returns.
void Tween::Kill(bool complete) {
    if (!IsActive())
        return;
    auto* d = _manager->Get(*this);
    if (d->inSequence)
        return; // nested tweens belong to their sequence
    if (complete)
        _manager->CompleteAndKill(_index, true);
    else
        _manager->KillIndex(_index, true);
}

// Advance returns before the delay is counted, so a pause holds the delay as well. Nested tweens
// follow their sequence's clock, and GotoSequence does not look at this flag.
void Tween::Pause() {
    TWEEN_DATA()
    d->playing = false;
}
void Tween::Play() {
    TWEEN_DATA()
    d->playing = true;
}
// The length of one loop, without the delay or the repeats.
float Tween::Duration() const {
    TWEEN_DATA(0.f)
    return d->duration;
}
// Time since the delay ended, added up over all loops rather than restarted with each one.
float Tween::Elapsed() const {
    TWEEN_DATA(0.f)
    return d->elapsed;
}
// Holds the index of the loop played last, so it is 0 throughout the first loop and loops - 1 when
// a finite tween ends.
int Tween::CompletedLoops() const {
    TWEEN_DATA(0)
    return d->completedLoops;
}

#undef TWEEN_DATA

// Manager -----------------------------------------------------------------------

TweenManager::TweenManager() {
    // Slot 0 is never handed out: Get rejects index 0, an item with child 0 is a callback, and the
    // loops over the pool begin at 1.
    _pool.resize(1);
    // Room for a busy screen's tweens, so that steady frames never grow the pool.
    Reserve(200);
}
TweenManager::~TweenManager() = default;

// The factories all come through here, so making a tween without a current World throws instead of
// returning a dead handle.
TweenManager& TweenManager::Current() {
    World* w = World::Current();
    if (!w)
        throw std::logic_error("Tweens need a live World");
    return w->Tweens();
}

// Counts all slots, used or free, plus the unused slot 0: Reserve(200) leaves at least 201
// entries. New slots go straight to the free list, and a smaller request changes nothing.
void TweenManager::Reserve(std::size_t tweens) {
    while (_pool.size() < tweens + 1) {
        _pool.emplace_back();
        _free.push_back(static_cast<std::uint32_t>(_pool.size() - 1));
    }
}

// The single gate between handles and slots. The generation check rejects handles to an earlier
// use of the same slot, and the killed check hides a slot that is dying but not yet freed.
TweenManager::Data* TweenManager::Get(const Tween& t) {
    if (t._index == 0 || t._index >= _pool.size())
        return nullptr;
    Data& d = _pool[t._index];
    if (d.generation != t._generation || !d.alive || d.killed)
        return nullptr;
    return &d;
}

const TweenManager::Data* TweenManager::Get(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Get(t);
}

// Prefers a freed slot, whose generation Free has already raised, and grows the pool only when
// none is left.
Tween TweenManager::Make(bool sequence) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_pool.size());
        _pool.emplace_back();
    }
    Data& d = _pool[index];
    const std::uint32_t generation = d.generation;
    d.alive = true;
    d.isSequence = sequence;
    d.ease = sequence ? DefaultSequenceEase : Ease::Unset;
    // Serials only rise, which lets Update recognise tweens made while it is running, even when
    // they land in a reused slot.
    d.serial = ++_serial;
    return Tween(this, index, generation);
}

void TweenManager::Free(std::uint32_t index) {
    Data& d = _pool[index];
    // The generation has to outlive the reset below. Raising it is what makes the old handles stop
    // matching once the slot is used again.
    const std::uint32_t nextGeneration = d.generation + 1;
    std::vector<Item> items = std::move(d.items);
    items.clear(); // drop callbacks, keep the capacity for the next sequence
    d = Data{};
    d.items = std::move(items);
    d.generation = nextGeneration;
    _free.push_back(index);
}

// Index 0 means that no target was set, so such a tween never counts as dead.
bool TweenManager::TargetDead(const Data& d) const {
    return d.targetId.index != 0 && !ObjectRegistry::Resolve(d.targetId);
}

// Leaves out the delay. A 2 s tween with 3 loops gives 6, and an endless one gives -1, which
// callers must test for before comparing times.
float TweenManager::TotalDuration(const Data& d) const {
    if (d.loops < 0)
        return -1.f;
    return d.duration * static_cast<float>(d.loops);
}

// Runs its body once per tween. A sequence is only marked, because its children start up one by
// one as GotoSequence reaches them.
void TweenManager::Startup(Data& d) {
    if (d.started)
        return;
    d.started = true;
    if (d.isSequence)
        return;
    // The getter is read now rather than at creation, so a tween later in a sequence starts from
    // wherever the earlier ones left the value.
    if (!d.fromSet && d.getter)
        d.startValue = d.getter();
    else if (d.fromSet && d.setter)
        d.setter(d.startValue);
    if (d.isPunch) {
        d.change = d.endValue; // the punch vector
        return;
    }
    if (d.relative) {
        // Rotations combine by multiplication, the rest component by component: a start of 3 with
        // a relative end of 2 finishes at 5.
        if (d.startValue.kind == TweenValue::Kind::Rotation)
            d.endValue = TweenValue::Of(d.startValue.AsRotation() * d.endValue.AsRotation());
        else
            for (int i = 0; i < 4; ++i)
                d.endValue.v[i] += d.startValue.v[i];
    }
    for (int i = 0; i < 4; ++i)
        d.change.v[i] = d.endValue.v[i] - d.startValue.v[i];
    d.change.kind = d.endValue.kind;
}

// Computes the value from loop and position alone and leaves the slot's timing untouched, so the
// same call serves for playing, for rewinding and for jumping to the end.
void TweenManager::ApplyTweener(Data& d, int loop, float position) {
    if (!d.setter)
        return;
    // A tween of zero length goes straight to its end, which also avoids dividing by zero.
    float t = d.duration > 0.f ? std::clamp(position / d.duration, 0.f, 1.f) : 1.f;
    // Odd loops run backwards. The flip comes before easing, so the way back retraces the same
    // curve: a quarter into loop 1 gives t = 0.75.
    if (d.loopType == LoopType::Yoyo && (loop % 2) == 1)
        t = 1.f - t;
    const float e = EvaluateEase(d.ease == Ease::Unset ? DefaultTweenEase : d.ease, t, d.overshoot);
    TweenValue out = d.startValue;
    if (d.isPunch) {
        // A swing of `vibrato` half-waves, shrinking linearly to rest at the start.
        const float wave = std::sin(Math::Pi * static_cast<float>(std::max(1, d.vibrato)) * e);
        // Elasticity scales only the swings to the negative side, so 0 removes them. With vibrato
        // 2 and elasticity 0.5, e = 0.25 gives a swing of 0.75 and e = 0.75 gives -0.5 * 0.25 =
        // -0.125. The last factor reaches 0 at e = 1, which ends the punch at the start value.
        const float swing = (wave >= 0.f ? wave : wave * std::clamp(d.elasticity, 0.f, 1.f)) * (1.f - e);
        if (d.startValue.kind == TweenValue::Kind::Rotation) {
            const Vector3 euler = d.change.AsVector3() * swing;
            out = TweenValue::Of(d.startValue.AsRotation() * Math::Euler(euler));
        } else {
            for (int i = 0; i < 4; ++i)
                out.v[i] = d.startValue.v[i] + d.change.v[i] * swing;
        }
    } else if (d.startValue.kind == TweenValue::Kind::Rotation) {
        out = TweenValue::Of(Math::Slerp(d.startValue.AsRotation(), d.endValue.AsRotation(), e));
    } else {
        // Each loop begins where the one before ended: from 0 with a change of 10, halfway through
        // loop 2 gives 10 * (0.5 + 2) = 25.
        const float offset = d.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
        for (int i = 0; i < 4; ++i)
            out.v[i] = d.startValue.v[i] + d.change.v[i] * (e + offset);
    }
    d.setter(out);
}

// Does nothing if the parent is not a sequence, the child is already nested or either handle is
// dead. From here on the child is driven by the sequence and no longer by Update.
void TweenManager::AddItem(Tween& sequence, float at, Tween child, bool asJoin) {
    Data* seq = Get(sequence);
    Data* c = Get(child);
    if (!seq || !seq->isSequence || !c || c->inSequence || c == seq)
        return;
    (void)asJoin;
    c->inSequence = true;
    Item item;
    // The child's delay becomes part of its place on the timeline: at 1 s with a 0.5 s delay it
    // starts at 1.5 s. It is cleared so that it exists in one place only.
    item.start = at + c->delay;
    c->delay = 0.f;
    const float total = TotalDuration(*c);
    item.end = item.start + (total < 0.f ? c->duration : total);
    if (c->loops < 0)
        c->loops = 1; // an endless tween plays once inside a sequence
    item.child = child._index;
    seq->items.push_back(std::move(item));
    seq->duration = std::max(seq->duration, seq->items.back().end);
    // Records the requested time without the child's delay, so a joined tween does not inherit
    // that delay.
    seq->lastInsertTime = at;
}

// Puts the children back at their start values and clears the item flags so that GotoSequence can
// play them again. The children stay started, so their captured start values are kept and OnStart
// does not fire again.
void TweenManager::RewindSequence(std::uint32_t index) {
    Data& d = _pool[index];
    // Goes backwards so that, when several children drive the same property, the earliest one
    // writes last and its start value remains.
    for (auto it = d.items.rbegin(); it != d.items.rend(); ++it) {
        // A child that was never reached has no captured start value, so applying it would write a
        // meaningless one.
        if (it->child && it->begun) {
            Data& c = _pool[it->child];
            if (c.isSequence) {
                RewindSequence(it->child);
            } else if (!TargetDead(c)) {
                ApplyTweener(c, 0, 0.f);
            }
            c.elapsed = 0.f;
        }
        it->done = false;
        it->begun = false;
    }
    d.sequenceTime = 0.f;
}

// Moves the items forward to a local time. Finished items are skipped, so going back in time needs
// RewindSequence first. Without fireCallbacks, callback items are marked done but not run.
void TweenManager::GotoSequence(std::uint32_t index, float from, float to, bool fireCallbacks) {
    (void)from;
    // Items are visited in insertion order; `_pool` is a deque, so `d` stays valid
    // even when a callback makes new tweens, but `d.items` is re-read each time.
    Data& d = _pool[index];
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        if (d.items[i].done || to + TimeEpsilon < d.items[i].start)
            continue;
        if (!d.items[i].child) {
            d.items[i].done = true;
            if (fireCallbacks && d.items[i].callback) {
                // A copy is called because the callback may add items to this sequence, and the
                // vector could then move or destroy the stored one.
                Action cb = d.items[i].callback;
                cb();
                // Callbacks fire only under Update, where freeing is deferred, so this slot can
                // still be read after the callback has killed the sequence.
                if (!d.alive || d.killed)
                    return;
            }
            continue;
        }
        const std::uint32_t ci = d.items[i].child;
        Data& c = _pool[ci];
        const float childTotal = d.items[i].end - d.items[i].start;
        // Reached within the epsilon but a hair before its start: the child is at its start, not a
        // loop back (a negative local time would read as the end of the previous loop).
        const float local = std::clamp(to - d.items[i].start, 0.f, std::max(childTotal, 0.f));
        const bool reachesEnd = to + TimeEpsilon >= d.items[i].end;
        d.items[i].begun = true;
        if (reachesEnd)
            d.items[i].done = true;
        // A child whose target is gone is passed over, while the rest of the sequence plays on.
        if (TargetDead(c))
            continue;
        Startup(c);
        if (!c.onStartFired) {
            c.onStartFired = true;
            if (c.onStart && fireCallbacks) {
                Action cb = c.onStart;
                cb();
            }
        }
        if (c.isSequence) {
            const float childFrom = c.sequenceTime;
            c.sequenceTime = local;
            const float cd = c.duration;
            // The nested sequence bends its own local time with its ease before its items are
            // placed on it.
            const float eased =
                cd > 0.f ? cd * EvaluateEase(c.ease, std::clamp(local / cd, 0.f, 1.f)) : local;
            GotoSequence(ci, childFrom, eased, fireCallbacks);
        } else {
            int loop = 0;
            float position = local;
            if (c.duration > 0.f) {
                loop = static_cast<int>(std::floor(local / c.duration));
                position = local - static_cast<float>(loop) * c.duration;
                // At the exact end the division points one loop too far: two loops of 1 s at local
                // time 2 give loop 2, position 0. This turns it into loop 1, position 1, the real
                // final value.
                if (reachesEnd || loop >= c.loops) {
                    loop = std::max(0, c.loops - 1);
                    position = c.duration;
                }
            }
            c.elapsed = local;
            c.completedLoops = loop;
            ApplyTweener(c, loop, position);
        }
        // The item is marked done by now, so this fires once per pass, and again in each loop of
        // the parent after a rewind.
        if (reachesEnd && fireCallbacks && c.onComplete) {
            Action cb = c.onComplete;
            cb();
        }
        if (!d.alive || d.killed)
            return;
    }
}

// Carries one top-level tween forward. The checks after each stage are needed because any callback
// may kill the tween, and the stages that follow must then not run.
void TweenManager::Advance(std::uint32_t index, float dt) {
    Data& d = _pool[index];
    if (!d.alive || d.killed || !d.playing)
        return;
    if (TargetDead(d)) {
        // Ends quietly, without OnKill, and before any getter or setter can reach the dead object.
        KillIndex(index, false);
        return;
    }
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += dt;
        if (d.delayElapsed < d.delay)
            return;
        // Time beyond the delay is not lost: with a 0.5 s delay, 0.48 s waited and a 0.05 s frame,
        // the tween starts with 0.03 s.
        dt = d.delayElapsed - d.delay;
    }
    Startup(d);
    if (!d.onStartFired) {
        d.onStartFired = true;
        if (d.onStart) {
            Action cb = d.onStart;
            cb();
            if (!d.alive || d.killed)
                return;
        }
    }
    const float previous = d.elapsed;
    d.elapsed += dt;
    const float total = TotalDuration(d);
    const bool finished = total >= 0.f && d.elapsed + TimeEpsilon >= total;
    // Snaps to the exact total, so the last step lands on the end value despite overshoot or
    // rounding.
    const float reached = finished ? total : d.elapsed;

    if (d.isSequence) {
        const float D = d.duration;
        // With no length there are no loops to divide into, and one pass at time 0 runs every
        // item.
        if (D <= 0.f) {
            GotoSequence(index, 0.f, 0.f, true);
        } else {
            const int fromLoop = static_cast<int>(std::floor(previous / D));
            int toLoop = static_cast<int>(std::floor(reached / D));
            // At the exact total the division would give one loop too many.
            if (finished)
                toLoop = d.loops - 1;
            // A long frame plays every loop it crosses, so none of their callbacks are missed.
            // With a 2 s loop, going from 1.5 to 4.5 plays 1.5-2, then 0-2, then 0-0.5, with a
            // rewind before the second and third.
            for (int loop = fromLoop; loop <= toLoop; ++loop) {
                if (!d.alive || d.killed)
                    return;
                if (loop != fromLoop)
                    RewindSequence(index);
                const float localFrom = loop == fromLoop ? previous - static_cast<float>(loop) * D : 0.f;
                const float localTo = loop == toLoop ? reached - static_cast<float>(loop) * D : D;
                const float easedTo =
                    D * EvaluateEase(d.ease, std::clamp(localTo / D, 0.f, 1.f), d.overshoot);
                const float easedFrom =
                    D * EvaluateEase(d.ease, std::clamp(localFrom / D, 0.f, 1.f), d.overshoot);
                d.sequenceTime = easedTo;
                GotoSequence(index, easedFrom, easedTo, true);
                d.completedLoops = loop;
            }
        }
    } else {
        int loop = 0;
        float position = reached;
        if (d.duration > 0.f) {
            loop = static_cast<int>(std::floor(reached / d.duration));
            position = reached - static_cast<float>(loop) * d.duration;
            // Three loops of 1 s at time 3 would divide into loop 3, position 0, and show a start
            // value; loop 2, position 1 is the end.
            if (finished) {
                loop = d.loops - 1;
                position = d.duration;
            }
        }
        d.completedLoops = loop;
        ApplyTweener(d, loop, position);
    }
    if (!d.alive || d.killed)
        return;
    if (d.onUpdate) {
        Action cb = d.onUpdate;
        cb();
        if (!d.alive || d.killed)
            return;
    }
    if (finished)
        CompleteAndKill(index, true);
}

// Jumps to the end, then fires OnComplete and OnKill in that order. Advance also comes here after
// a normal finish.
void TweenManager::CompleteAndKill(std::uint32_t index, bool fireOnComplete) {
    Data& d = _pool[index];
    if (!d.alive || d.killed)
        return;
    // After a normal finish the end value has usually been applied already, so the jump is
    // skipped.
    const bool alreadyAtEnd = TotalDuration(d) >= 0.f && d.elapsed >= TotalDuration(d);
    if (!alreadyAtEnd && !TargetDead(d)) {
        Startup(d);
        if (d.isSequence) {
            // With loops left to play, the items already passed must run again to reach the end of
            // a fresh loop.
            if (d.loops > 1 && d.loopType == LoopType::Restart && d.completedLoops < d.loops - 1)
                RewindSequence(index);
            GotoSequence(index, d.sequenceTime, d.duration, false);
        } else {
            // An endless tween has no last loop, so it completes the one it is in. A yoyo with 2
            // loops ends in loop 1, which runs backwards, and so lands on its start value.
            ApplyTweener(d, d.loops < 0 ? d.completedLoops : d.loops - 1, d.duration);
        }
    }
    // Mark first, so a callback that kills or completes it again does nothing.
    d.killed = true;
    if (fireOnComplete && d.onComplete) {
        Action cb = d.onComplete;
        cb();
    }
    // KillIndex returns at once for a killed slot, so the mark has to be lifted before the real
    // kill.
    d.killed = false;
    KillIndex(index, true);
}

// The killed mark is set before OnKill runs, so a kill from inside that callback returns early.
// Children die with their sequence, without their own OnKill.
void TweenManager::KillIndex(std::uint32_t index, bool fireOnKill) {
    Data& d = _pool[index];
    if (!d.alive || d.killed)
        return;
    d.killed = true;
    if (fireOnKill && d.onKill) {
        Action cb = d.onKill;
        cb();
    }
    for (auto& item : d.items) {
        if (item.child) {
            Data& c = _pool[item.child];
            c.inSequence = false;
            KillIndex(item.child, false);
        }
    }
    // During an update, callers further up the stack still hold references to this slot. Freeing
    // it now would reset it and let a new tween take it over while they read it.
    if (_updating > 0)
        _toFree.push_back(index);
    else
        Free(index);
}

// The counter, rather than a flag, keeps slots alive when a callback starts another update: only
// the outermost one frees them.
void TweenManager::Update(TweenUpdate update, float deltaTime, float unscaledDeltaTime) {
    ++_updating;
    // Tweens made by callbacks in this pass have a higher serial and wait for the next update, so
    // a callback that keeps making tweens cannot prolong this one.
    const std::uint64_t limit = _serial;
    const std::size_t count = _pool.size();
    for (std::uint32_t i = 1; i < count; ++i) {
        Data& d = _pool[i];
        if (!d.alive || d.killed || d.inSequence || d.update != update || d.serial > limit)
            continue;
        Advance(i, d.unscaled ? unscaledDeltaTime : deltaTime);
    }
    if (--_updating == 0) {
        for (std::uint32_t index : _toFree)
            Free(index);
        _toFree.clear();
    }
}

// Matches each top-level tween's own target. A sequence is therefore not found through its
// children's targets, and nested tweens are left to their sequence.
int TweenManager::Kill(const Object* target, bool complete) {
    if (!target)
        return 0;
    int killed = 0;
    for (std::uint32_t i = 1; i < _pool.size(); ++i) {
        Data& d = _pool[i];
        if (!d.alive || d.killed || d.inSequence || d.target != target)
            continue;
        ++killed;
        if (complete)
            CompleteAndKill(i, true);
        else
            KillIndex(i, true);
    }
    return killed;
}

// Without complete, no OnKill is fired, unlike in Kill by target. With complete, both OnComplete
// and OnKill run.
int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (std::uint32_t i = 1; i < _pool.size(); ++i) {
        Data& d = _pool[i];
        if (!d.alive || d.killed || d.inSequence)
            continue;
        ++killed;
        if (complete)
            CompleteAndKill(i, true);
        else
            KillIndex(i, false);
    }
    return killed;
}

// A sequence counts as one, however many tweens it holds.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (std::size_t i = 1; i < _pool.size(); ++i)
        if (_pool[i].alive && !_pool[i].killed && !_pool[i].inSequence)
            ++n;
    return n;
}

// Factories -----------------------------------------------------------------------

namespace Tweens {

// The getter is not called here; Startup reads the start value when the tween begins. A negative
// duration becomes 0, which applies the end value in one step.
Tween To(TweenGetter getter, TweenSetter setter, const TweenValue& end, float duration) {
    TweenManager& m = TweenManager::Current();
    Tween t = m.Make(false);
    auto* d = m.Get(t);
    d->getter = std::move(getter);
    d->setter = std::move(setter);
    d->endValue = end;
    d->duration = std::max(0.f, duration);
    return t;
}

Tween Sequence() {
    return TweenManager::Current().Make(true);
}

Tween Punch(TweenGetter getter, TweenSetter setter, const TweenValue& punch, float duration, int vibrato,
            float elasticity) {
    TweenManager& m = TweenManager::Current();
    // The punch vector travels in endValue until Startup copies it to change, where ApplyTweener
    // uses it as the amplitude.
    Tween t = To(std::move(getter), std::move(setter), punch, duration);
    auto* d = m.Get(t);
    d->isPunch = true;
    d->vibrato = vibrato;
    d->elasticity = elasticity;
    return t;
}

int Kill(const Object* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
std::size_t ActiveCount() {
    return TweenManager::Current().ActiveCount();
}

// The lambdas hold a bare pointer to the Transform. SetTarget is what keeps them from running
// after it is destroyed, because the manager checks the target first; the other Transform
// factories below rely on the same link.
Tween Move(Transform& t, Vector3 p, float duration) {
    Transform* tr = &t;
    return To([tr] { return TweenValue::Of(tr->Position()); },
              [tr](const TweenValue& v) { tr->SetPosition(v.AsVector3()); }, TweenValue::Of(p), duration)
        .SetTarget(&t);
}

Tween LocalMove(Transform& t, Vector3 p, float duration) {
    Transform* tr = &t;
    return To([tr] { return TweenValue::Of(tr->LocalPosition()); },
              [tr](const TweenValue& v) { tr->SetLocalPosition(v.AsVector3()); }, TweenValue::Of(p), duration)
        .SetTarget(&t);
}

Tween Rotate(Transform& t, Quaternion q, float duration) {
    Transform* tr = &t;
    return To([tr] { return TweenValue::Of(tr->Rotation()); },
              [tr](const TweenValue& v) { tr->SetRotation(v.AsRotation()); }, TweenValue::Of(q), duration)
        .SetTarget(&t);
}

// Converted to a quaternion up front, so the tween blends by Slerp and not angle by angle.
Tween Rotate(Transform& t, Vector3 euler, float duration) {
    return Rotate(t, Math::Euler(euler), duration);
}

Tween LocalRotate(Transform& t, Quaternion q, float duration) {
    Transform* tr = &t;
    return To([tr] { return TweenValue::Of(tr->LocalRotation()); },
              [tr](const TweenValue& v) { tr->SetLocalRotation(v.AsRotation()); }, TweenValue::Of(q),
              duration)
        .SetTarget(&t);
}

Tween LocalRotate(Transform& t, Vector3 euler, float duration) {
    return LocalRotate(t, Math::Euler(euler), duration);
}

Tween Scale(Transform& t, Vector3 s, float duration) {
    Transform* tr = &t;
    return To([tr] { return TweenValue::Of(tr->LocalScale()); },
              [tr](const TweenValue& v) { tr->SetLocalScale(v.AsVector3()); }, TweenValue::Of(s), duration)
        .SetTarget(&t);
}

Tween Scale(Transform& t, float s, float duration) {
    return Scale(t, Vector3(s), duration);
}

Tween PunchLocalPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch([tr] { return TweenValue::Of(tr->LocalPosition()); },
                 [tr](const TweenValue& v) { tr->SetLocalPosition(v.AsVector3()); }, TweenValue::Of(punch),
                 duration, vibrato, elasticity)
        .SetTarget(&t);
}

// The getter yields a rotation while the punch is a vector of Euler angles. ApplyTweener scales
// the angles first and then turns them into a rotation on top of the start.
Tween PunchLocalRotation(Transform& t, Vector3 punchEuler, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch([tr] { return TweenValue::Of(tr->LocalRotation()); },
                 [tr](const TweenValue& v) { tr->SetLocalRotation(v.AsRotation()); },
                 TweenValue::Of(punchEuler), duration, vibrato, elasticity)
        .SetTarget(&t);
}

Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return Punch([tr] { return TweenValue::Of(tr->LocalScale()); },
                 [tr](const TweenValue& v) { tr->SetLocalScale(v.AsVector3()); }, TweenValue::Of(punch),
                 duration, vibrato, elasticity)
        .SetTarget(&t);
}

} // namespace Tweens
} // namespace Engine
