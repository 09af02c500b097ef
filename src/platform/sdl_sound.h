// The sound device on SDL2_mixer: one mixer channel per buffer of the sound player's pool.
#pragma once

#include "core/interfaces.h"
#include "platform/sdl_audio.h"

#include <vector>

struct Mix_Chunk;

namespace qv {

// Opens the system's default audio through SDL (22050 Hz, 16-bit stereo), or SDL's silent driver when there
// is no device; each channel holds one sound read whole from its wave file, and the channels play mixed
// together.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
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

    bool IsOpen() const { return open_; }
    // The mixer's volume (0..128) for a level in hundredths of a decibel.
    static int MixerVolume(int hundredthsOfDb);

private:
    Mix_Chunk* ChunkOf(int channel) const;
    void FreeChunks();
    SdlAudioSession session_;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
};

} // namespace qv
