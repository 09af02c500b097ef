// The sound device on SDL2_mixer: one mixer channel per buffer of the sound player's pool.
#pragma once

#include "core/interfaces.h"
#include "platform/sdl_audio.h"

#include <sys/types.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
class QTimer;

namespace qv {

// Opens the system's default audio through SDL (22050 Hz, 16-bit stereo), or SDL's silent driver when there
// is no device; each channel holds one sound read whole from its wave file, and the channels play mixed
// together.
//
// An open SDL device wakes its audio thread dozens of times a second even when it plays nothing, so the
// device is closed once nothing has played for a while and opened again for the next sound. A wave file is
// decoded once and kept while the file on disk stays the same (same size, time stamp and file): every lap
// plays a sound, and reading it again each time is most of what a lap costs.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int DefaultSleepAfterMs = 5000;

    // The device sleeps once nothing has played for sleepAfterMs (measured on the Qt event loop).
    explicit SdlAudioOutput(int sleepAfterMs = DefaultSleepAfterMs);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Open() override;
    bool Silent() const override { return session_.Silent(); }
    void SetChannels(int count) override;
    void Load(int channel, const std::string& path) override;
    bool IsPlaying(int channel) override;
    void SetVolume(int channel, int hundredthsOfDb) override;
    void SetPan(int channel, int pan) override;
    void Play(int channel) override;
    void WaitMs(int ms) override;

    // Open() found a device (or the silent stand-in) to play on.
    bool IsOpen() const { return open_; }
    // The SDL device is open now; false while it sleeps.
    bool Awake() const { return awake_; }
    // The mixer's volume (0..128) for a level in hundredths of a decibel.
    static int MixerVolume(int hundredthsOfDb);

private:
    // A decoded wave file and what identified the file on disk when it was read.
    struct CachedSound {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        std::shared_ptr<Mix_Chunk> chunk;
    };
    // What a channel holds; kept while the device sleeps, given to the mixer again when it wakes.
    struct Channel {
        std::shared_ptr<Mix_Chunk> chunk;
        int volume = 128;
        int left = 255, right = 255;
    };

    bool Wake();
    void Sleep();
    void SleepWhenQuiet();
    void KeepAwake();
    void ApplyChannel(int channel);
    std::shared_ptr<Mix_Chunk> Decoded(const std::string& path);
    Channel* ChannelOf(int channel);

    SdlAudioSession session_;
    bool open_ = false;
    bool awake_ = false;
    int sleepAfterMs_;
    std::unique_ptr<QTimer> sleepTimer_;
    std::vector<Channel> channels_;
    std::map<std::string, CachedSound> cache_; // by the file's full path
};

} // namespace qv
