/*
 * Mixes playing clips into interleaved stereo float blocks. The main thread keeps its own view of
 * the voices in _mainVoices and sends changes through the ring buffer that Push fills; Render, on
 * the audio thread, drains that queue first and then adds up the active voices. News flows back
 * through _ended, where the audio thread writes the generation of a voice that has finished, so a
 * handle is compared by slot and generation. Group volumes bypass the queue: they are atomics that
 * Render reads once per voice and block.
 */
#include <Engine/Audio/Mixer.h>
#include <algorithm>
#include <cmath>

namespace Engine::Audio {

// Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10. At or below
// SilenceDecibels the result is exactly 0, which the power alone would never reach.
float DecibelsToGain(float decibels) {
    if (decibels <= SilenceDecibels)
        return 0.f;
    return std::pow(10.f, decibels / 20.f);
}

Mixer::Mixer() {
    // AddGroup stops at MaxGroups, so with this reserve the vector never reallocates and
    // references from GroupName stay valid.
    _groups.reserve(MaxGroups);
    // Master is always index 0, the fallback group in Play; its parent of -1 ends the walk in
    // GroupGain.
    _groups.push_back({"Master", {}, -1});
    for (auto& db : _groupDecibels)
        db.store(0.f, std::memory_order_relaxed);
    for (auto& e : _ended)
        e.store(0, std::memory_order_relaxed);
}

// The parent must already exist, so it has a lower index than its child and the links cannot form
// a cycle. Returns the new index, or -1 if refused.
int Mixer::AddGroup(std::string name, int parent) {
    if (_groups.size() >= static_cast<std::size_t>(MaxGroups) || parent < 0 ||
        parent >= static_cast<int>(_groups.size()))
        return -1;
    _groups.push_back({std::move(name), {}, parent});
    return static_cast<int>(_groups.size()) - 1;
}

int Mixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& Mixer::GroupName(int group) const {
    static const std::string none;
    return group >= 0 && group < static_cast<int>(_groups.size()) ? _groups[group].name : none;
}

// A group has one parameter name: exposing it again replaces the old one, and an empty name hides
// the group from SetFloat and GetFloat.
bool Mixer::ExposeParameter(std::string name, int group) {
    if (group < 0 || group >= static_cast<int>(_groups.size()))
        return false;
    _groups[group].parameter = std::move(name);
    return true;
}

// If two groups expose the same name, the one with the lower index is set. The value is heard from
// the next rendered block on, through the ramp in Render.
bool Mixer::SetFloat(std::string_view parameter, float decibels) {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (!_groups[i].parameter.empty() && _groups[i].parameter == parameter) {
            _groupDecibels[i].store(decibels, std::memory_order_relaxed);
            return true;
        }
    return false;
}

bool Mixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (std::size_t i = 0; i < _groups.size(); ++i)
        if (!_groups[i].parameter.empty() && _groups[i].parameter == parameter) {
            decibels = _groupDecibels[i].load(std::memory_order_relaxed);
            return true;
        }
    return false;
}

float Mixer::GroupGain(int group) const {
    float gain = 1.f;
    // Group links are fixed before the device starts, so the audio thread may walk them too.
    for (int g = group; g >= 0 && g < static_cast<int>(_groups.size()); g = _groups[g].parent)
        gain *= DecibelsToGain(_groupDecibels[g].load(std::memory_order_relaxed));
    return gain;
}

// Single producer side of the queue. The counters run on and only the index is wrapped, so tail -
// head is the number of waiting commands, and a full queue returns false.
bool Mixer::Push(const Command& command) {
    const std::uint32_t tail = _tail.load(std::memory_order_relaxed);
    const std::uint32_t head = _head.load(std::memory_order_acquire);
    if (tail - head >= QueueCapacity)
        return false;
    _queue[tail % QueueCapacity] = command;
    // Release publishes the command written above; the acquire load of _tail in Drain pairs with
    // it.
    _tail.store(tail + 1, std::memory_order_release);
    return true;
}

// Takes the first free slot and returns an empty handle if none is free, the clip is empty or the
// queue is full. The clip is passed as a raw pointer, so it must live until the audio thread has
// ended the voice, which can be shortly after Stop returns.
VoiceHandle Mixer::Play(const AudioClip* clip, const VoiceSettings& settings) {
    if (!clip || clip->Frames() == 0)
        return {};
    for (std::uint32_t slot = 0; slot < MaxVoices; ++slot) {
        MainVoice& v = _mainVoices[slot];
        // A slot is free if it was never started, was stopped, or if _ended has caught up with its
        // generation.
        if (v.started && _ended[slot].load(std::memory_order_acquire) != v.generation)
            continue; // still playing
        VoiceSettings s = settings;
        if (s.group < 0 || s.group >= static_cast<int>(_groups.size()))
            s.group = 0;
        const std::uint32_t generation = _nextGeneration++;
        if (!Push({CommandType::Play, slot, generation, clip, 0.f, s}))
            return {};
        // Recorded only after Push succeeded; otherwise the slot would look busy with no voice to
        // end it.
        v.generation = generation;
        v.started = true;
        return {slot, generation};
    }
    return {};
}

// The slot can be reused at once: the queue keeps its order, so this Stop is handled before a
// later Play for the same slot. With a full queue the voice plays on and IsPlaying stays true.
void Mixer::Stop(VoiceHandle voice) {
    if (!IsPlaying(voice))
        return;
    if (Push({CommandType::Stop, voice.slot, voice.generation, nullptr, 0.f, {}}))
        _mainVoices[voice.slot].started = false;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    if (IsPlaying(voice))
        Push({CommandType::Volume, voice.slot, voice.generation, nullptr, volume, {}});
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
    if (IsPlaying(voice))
        Push({CommandType::Pitch, voice.slot, voice.generation, nullptr, pitch, {}});
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    if (!voice.Valid() || voice.slot >= MaxVoices)
        return false;
    const MainVoice& v = _mainVoices[voice.slot];
    return v.started && v.generation == voice.generation &&
           _ended[voice.slot].load(std::memory_order_acquire) != voice.generation;
}

int Mixer::PlayingCount() const {
    int n = 0;
    for (std::uint32_t slot = 0; slot < MaxVoices; ++slot)
        n += IsPlaying({slot, _mainVoices[slot].generation}) ? 1 : 0;
    return n;
}

// The generation is stored last, with release, so a main thread that sees it may reuse the slot.
void Mixer::End(Voice& voice, std::uint32_t slot) {
    voice.active = false;
    voice.clip = nullptr;
    _ended[slot].store(voice.generation, std::memory_order_release);
}

void Mixer::Drain() {
    const std::uint32_t tail = _tail.load(std::memory_order_acquire);
    std::uint32_t head = _head.load(std::memory_order_relaxed);
    // A voice can run out after the main thread queued a command for it, hence the active and
    // generation tests below.
    for (; head != tail; ++head) {
        const Command& c = _queue[head % QueueCapacity];
        Voice& v = _voices[c.slot];
        switch (c.type) {
        case CommandType::Play:
            v.clip = c.clip;
            v.position = 0.0;
            v.volume = c.settings.volume;
            v.pitch = c.settings.pitch;
            v.loop = c.settings.loop;
            v.group = c.settings.group;
            v.generation = c.generation;
            v.active = true;
            v.fresh = true; // starts at its gain, no ramp from silence
            break;
        case CommandType::Stop:
            if (v.active && v.generation == c.generation)
                End(v, c.slot);
            break;
        case CommandType::Volume:
            if (v.active && v.generation == c.generation)
                v.volume = c.value;
            break;
        case CommandType::Pitch:
            if (v.active && v.generation == c.generation)
                v.pitch = c.value;
            break;
        }
    }
    // Head moves only once the whole batch is done, because c refers into the queue and Push may
    // overwrite entries behind head.
    _head.store(head, std::memory_order_release);
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * Channels, 0.f);
    Drain();
    if (frames <= 0)
        return;
    for (std::uint32_t slot = 0; slot < MaxVoices; ++slot) {
        Voice& v = _voices[slot];
        if (!v.active)
            continue;
        const float target = std::max(0.f, v.volume) * GroupGain(v.group);
        // Normally the ramp continues from the gain the previous block ended on.
        const float start = v.fresh ? target : v.gain;
        v.fresh = false;
        // Gain changes glide over the block: no clicks when a group is muted.
        const float step = (target - start) / static_cast<float>(frames);
        const double rate = std::max(0.f, v.pitch);
        const std::size_t length = v.clip->Frames();
        const float* data = v.clip->samples.data();
        float gain = start;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    End(v, slot);
                    break;
                }
                // Keeps the overshoot so the loop stays in time: position 105.5 in a clip of 100
                // frames becomes 5.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            // Linear interpolation between neighbours: position 2.25 mixes 75 % of frame 2 with 25
            // % of frame 3. The last frame blends towards frame 0 when looping, else it holds.
            const std::size_t i = static_cast<std::size_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            std::size_t j = i + 1;
            if (j >= length)
                j = v.loop ? 0 : i;
            // Stepped before use, so the last frame of the block lands on the target.
            gain += step;
            out[2 * f] += gain * (data[2 * i] + (data[2 * j] - data[2 * i]) * t);
            out[2 * f + 1] += gain * (data[2 * i + 1] + (data[2 * j + 1] - data[2 * i + 1]) * t);
            v.position += rate;
        }
        v.gain = target;
    }
    // Voices add up and can pass full scale together, so the sum is limited here.
    for (int s = 0; s < frames * Channels; ++s)
        out[s] = std::clamp(out[s], -1.f, 1.f);
}

} // namespace Engine::Audio
