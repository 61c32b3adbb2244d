// The SDL side of audio: the device with the mixer as its callback, and the
// WAV reader. The only file of the audio module that includes SDL.

#include <Engine/Audio/AudioDevice.h>
#include <SDL.h>

namespace Engine::Audio {
namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::string driver) : _id(id), _driver(std::move(driver)) {
        SDL_PauseAudioDevice(_id, 0);
    }
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return _driver.c_str(); }
    void SetPaused(bool paused) override { SDL_PauseAudioDevice(_id, paused ? 1 : 0); }

    // SDL's audio thread: nothing but the mixer's Render.
    static void Callback(void* mixer, Uint8* stream, int bytes) {
        static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(sizeof(float) * Channels));
    }

private:
    SDL_AudioDeviceID _id;
    std::string _driver;
};

} // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = 1024; // about 21 ms per callback
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to the device's own format behind the callback.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::make_unique<SdlAudioDevice>(id, driver ? driver : "sdl");
}

ClipPtr DecodeWav(std::string name, const std::vector<unsigned char>& bytes) {
    if (bytes.empty())
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        return nullptr;
    // To float at the file's own rate and channels; our converter does the rest.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                          spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    const int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    const std::size_t frames = static_cast<std::size_t>(converted) / (sizeof(float) * spec.channels);
    return ClipFromFloat(std::move(name), reinterpret_cast<const float*>(work.data()), frames, spec.channels,
                         spec.freq);
}

} // namespace Engine::Audio
