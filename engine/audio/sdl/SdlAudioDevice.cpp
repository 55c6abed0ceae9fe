#include "engine/audio/sdl/SdlAudioDevice.h"

#include <span>

#include <dlfcn.h>

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int BufferFrames = 1024;
constexpr const char* NoDeviceMessage =
    "Audio: no output device could be opened; the game runs without sound";

// libasound's error printer as its header declares it (the engine does not include ALSA).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void AlsaSilent(const char*, int, const char*, int, const char*, ...) {}

// Sets libasound's error printer when SDL has loaded the library; null restores its default. With
// no sound card, opening the default device makes ALSA print a screenful of configuration errors
// before SDL reports the failure, which the one warning above already says.
void SetAlsaErrorHandler(AlsaErrorHandler handler) {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Setter = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<Setter>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
    dlclose(alsa);
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : _mixer(mixer), _silence(mixer) {}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open() {
    if (_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(NoDeviceMessage);
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = _mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = &_mixer;
    SDL_AudioSpec obtained{};
    SetAlsaErrorHandler(&AlsaSilent);
    // No changes allowed: SDL converts to whatever the hardware wants, so the callback always sees
    // stereo float at the mixer's rate.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    SetAlsaErrorHandler(nullptr);
    if (_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Warning(NoDeviceMessage);
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::Update(double unscaledDeltaSeconds) {
    if (_device == 0) _silence.Update(unscaledDeltaSeconds);
}

void SdlAudioDevice::Pull(void* mixer, uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<Mixer*>(mixer)->Mix(std::span<float>(samples, static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace engine
