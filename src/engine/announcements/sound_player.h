// The sound player: a pool of sound buffers over the audio output, through which every sound plays.
#pragma once

#include "core/interfaces.h"

#include <cstdint>
#include <string>

namespace qv {

class Program;

// What the operator is told once at start-up when there is no sound device.
inline const char* const NoSoundDeviceText =
    "No sound device could be opened: the race goes on without sounds and speech.";
inline const char* const NoSoundDeviceTitle = "No Sound Device";

// Every sound of the program goes through PlayWav: the wave file of the sound folder is loaded afresh (a
// file changed on disk is heard at its next play), played centred at -18 dB in a slot that is not playing,
// and up to 31 sounds overlap.
class DX7Sound : public SoundPlayer {
public:
    DX7Sound(AudioOutput& output, Ui& ui);

    // Opens the sound device; throws EngineError when there is none (start-up passes over that).
    void InitDirectSound();
    // The sound folder is the folder's "KsSound" (matched without regard to case).
    void SetSoundPath(const std::string& folder);
    // Slots 0..count, each loaded with the file at volume 50.
    void CreateSoundBuffers(int16_t count, const std::string& file);
    // Reads the file into the slot; reports a file that cannot be read and returns false (the slot keeps
    // what it held).
    bool LoadSoundBuffer(int16_t slot, const std::string& file);
    void PlaySoundBuffer(const std::string& file, uint8_t volume, uint8_t pan, uint8_t flags);
    void SetBufferVolume(int16_t slot, uint8_t volume);
    void SetBufferPan(int16_t slot, uint8_t pan);

    // Plays a wave file of the sound folder; the lane is accepted and not used.
    void PlayWav(const std::string& file, int lane) override;

    const std::string& SoundDir() const { return soundDir_; }
    // No sound device opened: the program races without sound (a silent stand-in, or nothing at all).
    bool Silent() const { return noDevice_ || output_.Silent(); }
    int16_t NextBuffer() const { return nextBuffer_; }

    // Hundredths of a decibel for a player volume of 0..99 (100 and above leave the volume alone).
    static int VolumeToHundredthsDb(uint8_t volume);

private:
    AudioOutput& output_;
    Ui& ui_;
    std::string soundDir_;
    int16_t bufferCount_ = 0; // buffer n is the audio output's channel n
    int16_t nextBuffer_ = 0;
    bool noDevice_ = false; // the device could not be opened at all: every sound is passed over quietly
};

// Start-up of the sound player: the device, the sound folder of the program folder and 31 buffers
// prepared with "everylap.wav". Without a sound device the operator is told once, and the race goes on
// silently. Does nothing when the program plays its sounds elsewhere (tests).
void InitSoundPlayer(Program& program);

} // namespace qv
