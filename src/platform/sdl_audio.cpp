#include "platform/sdl_audio.h"

#include <SDL.h>

#include <cstdlib>

#include <mutex>
#include <optional>
#include <string>

namespace qv {

namespace {

struct AudioState {
    std::mutex mutex;
    int users = 0;
    bool started = false;
    bool silent = false;
    // The driver setting the process had before the silent driver was put in its place.
    std::optional<std::string> driverBefore;
    bool driverReplaced = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// SDL may start a driver whose device then refuses to open (ALSA without a sound card): a device is only
// there when one opens in the form the sounds use.
bool StartWithADevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void Start(AudioState& state) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (StartWithADevice()) {
        state.started = true;
        state.silent = false;
        return;
    }
    // No device: the program races on silently rather than failing every sound.
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER"))
        state.driverBefore = driver;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    state.driverReplaced = true;
    state.started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    state.silent = true;
}

void End(AudioState& state) {
    if (state.started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (state.driverReplaced) {
        if (state.driverBefore)
            SDL_setenv("SDL_AUDIODRIVER", state.driverBefore->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    state.started = state.silent = state.driverReplaced = false;
    state.driverBefore.reset();
}

} // namespace

SdlAudioSession::SdlAudioSession() {
    AudioState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.users++ == 0)
        Start(state);
}

SdlAudioSession::~SdlAudioSession() {
    AudioState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (--state.users == 0)
        End(state);
}

bool SdlAudioSession::Started() const {
    AudioState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.started;
}

bool SdlAudioSession::Silent() const {
    AudioState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.silent;
}

} // namespace qv
