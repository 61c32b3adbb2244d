#pragma once
// The mixer: a fixed set of voices summed into groups, each group's gain set
// by an exposed parameter in decibels, groups chained to the "Master" group.
//
// Two threads meet here. The main thread calls everything except Render: it
// keeps its own view of the voices and sends each change as a command through
// a small lock-free single-producer queue. The audio device calls Render on
// its own thread (or, for the null device, the frame loop calls it): Render
// takes the queued commands, then mixes. Render never locks, allocates or
// logs; it reports ended voices through one atomic per voice slot.

#include <Engine/Audio/AudioClip.h>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

// Gain factor of a level in decibels; -80 dB and below is silence (0).
float DecibelsToGain(float decibels);
inline constexpr float SilenceDecibels = -80.f;

struct VoiceHandle {
    std::uint32_t slot = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
    bool Valid() const { return slot != 0xFFFFFFFFu; }
    bool operator==(const VoiceHandle&) const = default;
};

struct VoiceSettings {
    float volume = 1.f; // linear factor 0..1
    float pitch = 1.f;  // playback rate factor; 2 is an octave up
    bool loop = false;
    int group = 0; // a group index of this mixer; 0 is "Master"
};

class Mixer {
public:
    static constexpr int MaxVoices = 32;
    static constexpr int MaxGroups = 8;
    static constexpr int QueueCapacity = 256; // commands between two Render calls

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Groups and parameters (main thread, before the device starts) ---------
    // A group summed into `parent`. Returns its index, or -1 when all are taken.
    int AddGroup(std::string name, int parent = 0);
    // Index of a group by name, -1 when there is none.
    int FindGroup(std::string_view name) const;
    const std::string& GroupName(int group) const;
    // Exposes the gain of `group` as a parameter in decibels (0 dB at first).
    bool ExposeParameter(std::string name, int group);
    // Sets or reads an exposed parameter, in dB. False when no such parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // The product of the gains from `group` up to "Master".
    float GroupGain(int group) const;

    // Voices (main thread) ----------------------------------------------------
    // Starts `clip`; it must stay alive while the voice can play it (the audio
    // system keeps every clip it loaded). Returns an invalid handle when every
    // voice is busy, the clip is empty or the command queue is full.
    VoiceHandle Play(const AudioClip* clip, const VoiceSettings& settings);
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    // Started and not yet stopped or run to its end (as far as the audio side reported).
    bool IsPlaying(VoiceHandle voice) const;
    int PlayingCount() const;

    // Audio thread ----------------------------------------------------------
    // Writes `frames` interleaved stereo frames to `out`.
    void Render(float* out, int frames);

private:
    enum class CommandType : std::uint8_t { Play, Stop, Volume, Pitch };
    struct Command {
        CommandType type;
        std::uint32_t slot;
        std::uint32_t generation;
        const AudioClip* clip;
        float value;
        VoiceSettings settings;
    };
    struct Voice { // audio thread's own
        const AudioClip* clip = nullptr;
        double position = 0.0; // frames into the clip
        float volume = 1.f, pitch = 1.f, gain = 0.f;
        int group = 0;
        bool loop = false, active = false, fresh = false;
        std::uint32_t generation = 0;
    };
    struct MainVoice { // main thread's view
        std::uint32_t generation = 0;
        bool started = false;
    };
    struct Group {
        std::string name;
        std::string parameter; // empty: not exposed
        int parent = -1;
    };

    bool Push(const Command& command);
    void Drain();
    void End(Voice& voice, std::uint32_t slot);

    std::array<Command, QueueCapacity> _queue{};
    std::atomic<std::uint32_t> _head{0}; // next to read (audio thread)
    std::atomic<std::uint32_t> _tail{0}; // next to write (main thread)

    std::array<Voice, MaxVoices> _voices{};
    std::array<MainVoice, MaxVoices> _mainVoices{};
    std::array<std::atomic<std::uint32_t>, MaxVoices> _ended{}; // last generation that ended, per slot
    std::uint32_t _nextGeneration = 1;

    std::vector<Group> _groups;
    std::array<std::atomic<float>, MaxGroups> _groupDecibels{};
};

} // namespace Engine::Audio
