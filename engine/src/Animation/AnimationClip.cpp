/*
 * Builds an animation clip from keyframes and timed events, and reads values back at a given time.
 * Keys are grouped into one track per path, with separate position, rotation and scale lists.
 * Adding checks the time first, then inserts in time order, so keys and events may be added in any
 * order. Sampling and the length calculation both rely on that order.
 */
#include <Engine/Animation/AnimationClip.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

template <class T> void InsertKey(std::vector<Keyframe<T>>& keys, float time, const T& value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Keyframe<T>& k, float t) { return k.time < t; });
    // A key at exactly the same time is overwritten, so times within a list stay unique and
    // neighbouring keys have a positive span.
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Keyframe<T>{time, value});
}

// Index of the last key at or before `time`, and how far towards the next one `time` is.
template <class T> std::size_t Locate(const std::vector<Keyframe<T>>& keys, float time, float& t) {
    // Needs first key time <= `time` < last key time; otherwise `i` or `i + 1` falls outside the
    // list. With keys at 0, 1 and 3 and time 2, the search stops at 3, so i = 1 and t = (2 - 1) /
    // 2 = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float v, const Keyframe<T>& k) { return v < k.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    t = span > 0.f ? (time - keys[i].time) / span : 0.f;
    return i;
}

template <class T> float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}

} // namespace

AnimationClip::AnimationClip(std::string name) : _name(std::move(name)) {}

float AnimationClip::Length() const {
    // A length that was set wins, even 0 or one shorter than the keys; a negative value means none
    // was set. Otherwise the latest key or event decides: a last key at 1.5 and a last event at 2
    // give 2.
    if (_length >= 0.f)
        return _length;
    float length = 0.f;
    for (const Track& t : _tracks)
        length = std::max({length, LastTime(t.position), LastTime(t.rotation), LastTime(t.scale)});
    if (!_events.empty())
        length = std::max(length, _events.back().time);
    return length;
}

void AnimationClip::SetLength(float seconds) {
    CheckTime(seconds, "length");
    _length = seconds;
}

AnimationClip& AnimationClip::SetLooping(bool looping) {
    _looping = looping;
    return *this;
}

void AnimationClip::CheckTime(float time, const char* what) const {
    if (!std::isfinite(time) || time < 0.f)
        throw std::invalid_argument("AnimationClip \"" + _name + "\": a " + what + " of " +
                                    std::to_string(time) + " s; times are finite and not negative");
}

AnimationClip::Track& AnimationClip::TrackFor(std::string_view path) {
    for (Track& t : _tracks)
        if (t.path == path)
            return t;
    // The new track may move the others in memory, so use a returned reference before asking for
    // another path.
    _tracks.push_back(Track{std::string(path), {}, {}, {}});
    return _tracks.back();
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time,
                                             const Vector3& localPosition) {
    CheckTime(time, "key time");
    InsertKey(TrackFor(path).position, time, localPosition);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time,
                                             const Quaternion& localRotation) {
    // Checked before TrackFor, so a rejected time leaves no empty track behind.
    CheckTime(time, "key time");
    InsertKey(TrackFor(path).rotation, time, glm::normalize(localRotation));
    return *this;
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, const Vector3& localScale) {
    CheckTime(time, "key time");
    InsertKey(TrackFor(path).scale, time, localScale);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    CheckTime(event.time, "event time");
    if (event.functionName.empty())
        throw std::invalid_argument("AnimationClip \"" + _name +
                                    "\": an event needs the name of its handler");
    // Unlike keys, events at equal times are all kept, in the order they were added.
    auto it = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(it, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, float floatParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.floatParameter = floatParameter;
    return AddEvent(std::move(e));
}

Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& keys, float time) {
    if (keys.empty())
        return Vector3(0.f);
    // These two clamps hold the end values outside the keys and also handle a single key, so
    // Locate always has a next key.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    float t = 0.f;
    const std::size_t i = Locate(keys, time, t);
    return Math::Lerp(keys[i].value, keys[i + 1].value, t);
}

Quaternion AnimationClip::Sample(const std::vector<Keyframe<Quaternion>>& keys, float time) {
    if (keys.empty())
        return Math::Identity();
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    float t = 0.f;
    const std::size_t i = Locate(keys, time, t);
    return Math::Slerp(keys[i].value, keys[i + 1].value, t);
}

} // namespace Engine
