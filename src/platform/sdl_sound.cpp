#include "platform/sdl_sound.h"

#include "common/errors.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kFrequency = 22050;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 512;

} // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        FreeChunks();
        Mix_CloseAudio();
    }
}

void SdlAudioOutput::Open() {
    if (open_)
        return;
    if (!session_.Started())
        throw EngineError(errDeviceUnavailable, SDL_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0)
        throw EngineError(errDeviceUnavailable, Mix_GetError());
    open_ = true;
    Mix_AllocateChannels(static_cast<int>(chunks_.size()));
}

void SdlAudioOutput::SetChannels(int count) {
    if (open_)
        Mix_HaltChannel(-1);
    FreeChunks();
    chunks_.assign(static_cast<size_t>(std::max(0, count)), nullptr);
    if (open_)
        Mix_AllocateChannels(static_cast<int>(chunks_.size()));
}

void SdlAudioOutput::Load(int channel, const std::string& path) {
    if (channel < 0 || channel >= static_cast<int>(chunks_.size()))
        throw EngineError(errSubscriptOutOfRange);
    if (!open_)
        throw EngineError(errDeviceUnavailable);
    // The whole file is read and converted to the device's format now, as a fresh buffer would be.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        throw EngineError(errFileNotFound, Mix_GetError());
    Mix_Chunk*& slot = chunks_[static_cast<size_t>(channel)];
    if (slot != nullptr) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(slot);
    }
    slot = chunk;
    // A fresh buffer is centred.
    Mix_SetPanning(channel, 255, 255);
}

bool SdlAudioOutput::IsPlaying(int channel) {
    if (!open_ || ChunkOf(channel) == nullptr)
        return false;
    return Mix_Playing(channel) != 0;
}

int SdlAudioOutput::MixerVolume(int hundredthsOfDb) {
    const int level = std::clamp(hundredthsOfDb, -10000, 0);
    const double amplitude = std::pow(10.0, level / 2000.0);
    return static_cast<int>(std::lround(amplitude * MIX_MAX_VOLUME));
}

void SdlAudioOutput::SetVolume(int channel, int hundredthsOfDb) {
    // The volume belongs to the sound, as a buffer's does: the next load starts at full volume again.
    if (Mix_Chunk* chunk = ChunkOf(channel))
        Mix_VolumeChunk(chunk, MixerVolume(hundredthsOfDb));
}

void SdlAudioOutput::SetPan(int channel, int pan) {
    if (!open_ || ChunkOf(channel) == nullptr)
        return;
    const int p = std::clamp(pan, -10000, 10000);
    // Each side keeps full level towards its own side and fades towards the other.
    const int left = p <= 0 ? 255 : static_cast<int>(std::lround(255.0 * (10000 - p) / 10000.0));
    const int right = p >= 0 ? 255 : static_cast<int>(std::lround(255.0 * (10000 + p) / 10000.0));
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void SdlAudioOutput::Play(int channel) {
    Mix_Chunk* chunk = ChunkOf(channel);
    if (!open_ || chunk == nullptr)
        return;
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioOutput::WaitMs(int ms) {
    SDL_Delay(static_cast<Uint32>(std::max(0, ms)));
}

Mix_Chunk* SdlAudioOutput::ChunkOf(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(chunks_.size()))
        return nullptr;
    return chunks_[static_cast<size_t>(channel)];
}

void SdlAudioOutput::FreeChunks() {
    for (Mix_Chunk*& chunk : chunks_) {
        if (chunk != nullptr)
            Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}

} // namespace qv
