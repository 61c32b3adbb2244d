#pragma once
// AnimationClip: key-framed local position, rotation and scale of an object's
// children (tracks, by slash-separated path from the animated object; "" is the
// object itself), and events at clip times.
//
// Sampling interpolates between keys: linearly for positions and scales, along
// the shorter arc for rotations; before the first key a track holds the first
// value, after the last the last. A track only drives the properties it has keys
// for. Clips are shared, read-only once handed to a controller.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class T> struct Keyframe {
    float time = 0.f; // seconds from the start of the clip
    T value{};
};

// A named handler called when playback passes `time`: the animated object's
// components receive it through ReceiveMessage (GameObject::SendMessage).
struct AnimationEvent {
    float time = 0.f;         // seconds from the start of the clip
    std::string functionName; // the message's name, e.g. "PlacedInBag"
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
    MessageArgument Argument() const { return {floatParameter, intParameter, stringParameter}; }
};

class AnimationClip {
public:
    struct Track {
        std::string path;
        std::vector<Keyframe<Vector3>> position;
        std::vector<Keyframe<Quaternion>> rotation;
        std::vector<Keyframe<Vector3>> scale;
    };

    explicit AnimationClip(std::string name = "Clip");

    const std::string& Name() const { return _name; }
    // Seconds: as set, or else the time of the last key or event.
    float Length() const;
    void SetLength(float seconds);
    // A looping clip starts over at its end. Default false.
    bool IsLooping() const { return _looping; }
    AnimationClip& SetLooping(bool looping);

    // Keys at equal times replace each other. Times must be finite and not negative
    // (std::invalid_argument otherwise).
    AnimationClip& AddPositionKey(std::string_view path, float time, const Vector3& localPosition);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Quaternion& localRotation);
    AnimationClip& AddScaleKey(std::string_view path, float time, const Vector3& localScale);
    AnimationClip& AddEvent(AnimationEvent event);
    AnimationClip& AddEvent(float time, std::string functionName, float floatParameter = 0.f);

    const std::vector<Track>& Tracks() const { return _tracks; }
    // In time order (events at equal times keep the order they were added in).
    const std::vector<AnimationEvent>& Events() const { return _events; }

    static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time);
    static Quaternion Sample(const std::vector<Keyframe<Quaternion>>& keys, float time);

private:
    Track& TrackFor(std::string_view path);
    void CheckTime(float time, const char* what) const;

    std::string _name;
    std::vector<Track> _tracks;
    std::vector<AnimationEvent> _events;
    float _length = -1.f; // < 0: from the keys
    bool _looping = false;
};

} // namespace Engine
