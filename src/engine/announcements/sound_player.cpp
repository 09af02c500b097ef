#include "announcements/sound_player.h"

#include "common/errors.h"
#include "common/paths.h"
#include "program/program.h"

namespace qv {

namespace {

// How long the search for a free slot waits between rounds while every slot plays.
constexpr int kBusyWaitMs = 1;

} // namespace

DX7Sound::DX7Sound(AudioOutput& output, Ui& ui) : output_(output), ui_(ui) {}

void DX7Sound::InitDirectSound() {
    try {
        output_.Open();
        noDevice_ = false;
    } catch (const std::exception&) {
        noDevice_ = true;
        throw;
    }
}

void DX7Sound::SetSoundPath(const std::string& folder) {
    soundDir_ = ResolveInFolder(folder, "KsSound\\");
}

void DX7Sound::CreateSoundBuffers(int16_t count, const std::string& file) {
    const int16_t slots = count < 0 ? 0 : static_cast<int16_t>(count + 1);
    bufferCount_ = slots;
    output_.SetChannels(slots);
    for (int16_t slot = 0; slot < slots; ++slot) {
        LoadSoundBuffer(slot, file);
        SetBufferVolume(slot, 50);
    }
}

bool DX7Sound::LoadSoundBuffer(int16_t slot, const std::string& file) {
    const std::string path = ResolveInFolder(soundDir_, file);
    // Without a device no file could be loaded: the operator heard about the device once, at start-up,
    // and is not told about every sound of the race.
    if (noDevice_)
        return false;
    try {
        output_.Load(slot, path);
    } catch (const EngineError& e) {
        // A device that is there but cannot be had at this moment (the speech holds the only one a driver
        // offers) plays nothing now, as the speech passes over a text it cannot play: the file is not at
        // fault, and a box would catch the keys that follow.
        if (e.Number() != errDeviceUnavailable)
            ui_.MsgBox("Error can't find file: " + path, MsgButtons::OK, MsgIcon::None, ProgramTitle);
        return false;
    } catch (const std::exception&) {
        ui_.MsgBox("Error can't find file: " + path, MsgButtons::OK, MsgIcon::None, ProgramTitle);
        return false;
    }
    return true;
}

void DX7Sound::PlaySoundBuffer(const std::string& file, uint8_t volume, uint8_t pan, uint8_t /*flags*/) {
    const int16_t slots = bufferCount_;
    if (slots == 0 || noDevice_)
        return;
    // A slot still playing is passed over; the search stays on the slot it finds, so a slot whose sound
    // has ended is used again. With every slot busy the program waits here for one to end.
    int16_t tried = 0;
    while (output_.IsPlaying(nextBuffer_)) {
        ++nextBuffer_;
        if (nextBuffer_ >= slots)
            nextBuffer_ = 0;
        if (++tried >= slots) {
            output_.WaitMs(kBusyWaitMs);
            tried = 0;
        }
    }
    const int16_t slot = nextBuffer_;
    // A file that cannot be read plays nothing: the slot's earlier sound is not the one asked for.
    if (!LoadSoundBuffer(slot, file))
        return;
    if (pan != 50)
        SetBufferPan(slot, 50);
    if (volume < 100)
        SetBufferVolume(slot, volume);
    output_.Play(slot);
}

int DX7Sound::VolumeToHundredthsDb(uint8_t volume) {
    return static_cast<int16_t>(volume * 60 - 6000);
}

void DX7Sound::SetBufferVolume(int16_t slot, uint8_t volume) {
    if (volume >= 100)
        return;
    output_.SetVolume(slot, VolumeToHundredthsDb(volume));
}

void DX7Sound::SetBufferPan(int16_t slot, uint8_t pan) {
    const int clamped = pan > 100 ? 100 : pan;
    output_.SetPan(slot, (clamped - 50) * 200);
}

void DX7Sound::PlayWav(const std::string& file, int /*lane*/) {
    PlaySoundBuffer(file, 70, 0, 0);
}

void InitSoundPlayer(Program& program) {
    DX7Sound* pool = program.SoundPool();
    if (pool == nullptr)
        return;
    SkipOnError([&] { pool->InitDirectSound(); });
    if (pool->Silent())
        program.ui().ShowNotice(NoSoundDeviceText, NoSoundDeviceTitle);
    pool->SetSoundPath(program.Folder());
    pool->CreateSoundBuffers(30, "everylap.wav");
}

} // namespace qv
