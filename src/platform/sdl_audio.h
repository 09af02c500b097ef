// The one start of SDL's audio, shared by the sounds and the speech: the system's sound device, or SDL's
// silent driver when no device opens.
#pragma once

namespace qv {

// Held by every user of SDL audio; the first one starts it, the last one ends it. SDL's own signal
// handlers stay off, so SIGTERM and SIGINT reach the program.
class SdlAudioSession {
public:
    SdlAudioSession();
    ~SdlAudioSession();
    SdlAudioSession(const SdlAudioSession&) = delete;
    SdlAudioSession& operator=(const SdlAudioSession&) = delete;

    // SDL audio is up (on a device, or silent).
    bool Started() const;
    // No device opened: SDL's silent driver stands in, sounds and speech play to nowhere.
    bool Silent() const;
};

} // namespace qv
