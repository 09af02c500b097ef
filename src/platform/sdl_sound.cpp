#include "platform/sdl_sound.h"

#include "common/errors.h"

#include <QTimer>
#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kFrequency = 22050;
constexpr int kChannels = 2;
// The device asks for samples once per piece: 1024 frames (46 ms) wake the audio thread half as often as
// 512 during a race, and a lap sound still starts well within a tenth of a second.
constexpr int kChunkFrames = 1024;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

SdlAudioOutput::SdlAudioOutput(int sleepAfterMs)
    : sleepAfterMs_(std::max(0, sleepAfterMs)), sleepTimer_(std::make_unique<QTimer>()) {
    sleepTimer_->setSingleShot(true);
    QObject::connect(sleepTimer_.get(), &QTimer::timeout, [this] { SleepWhenQuiet(); });
}

SdlAudioOutput::~SdlAudioOutput() {
    sleepTimer_->stop();
    Sleep();
    // The chunks go after the device: none of them is still being mixed.
    channels_.clear();
    cache_.clear();
}

// The mixer works in one fixed form whatever the device takes (SDL converts behind it), so a sound decoded
// while the device was open before still fits after it opens again.
bool SdlAudioOutput::Wake() {
    if (awake_)
        return true;
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0)
        return false;
    awake_ = true;
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
        ApplyChannel(c);
    return true;
}

void SdlAudioOutput::Sleep() {
    if (!awake_)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    awake_ = false;
}

void SdlAudioOutput::SleepWhenQuiet() {
    // A long sound is let play to its end.
    if (awake_ && Mix_Playing(-1) > 0)
        KeepAwake();
    else
        Sleep();
}

void SdlAudioOutput::KeepAwake() {
    sleepTimer_->start(sleepAfterMs_);
}

void SdlAudioOutput::ApplyChannel(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    Mix_Volume(channel, c.volume);
    // Centred is no effect at all on the mixer's side.
    Mix_SetPanning(channel, static_cast<Uint8>(c.left), static_cast<Uint8>(c.right));
}

void SdlAudioOutput::Open() {
    if (open_)
        return;
    if (!session_.Started())
        throw EngineError(errDeviceUnavailable, SDL_GetError());
    if (!Wake())
        throw EngineError(errDeviceUnavailable, Mix_GetError());
    open_ = true;
    KeepAwake();
}

void SdlAudioOutput::SetChannels(int count) {
    if (awake_)
        Mix_HaltChannel(-1);
    channels_.assign(static_cast<size_t>(std::max(0, count)), Channel());
    if (awake_) {
        Mix_AllocateChannels(static_cast<int>(channels_.size()));
        for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
            ApplyChannel(c);
    }
}

std::shared_ptr<Mix_Chunk> SdlAudioOutput::Decoded(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        // A removed file is reported as before, never played from memory.
        cache_.erase(path);
        throw EngineError(errFileNotFound, path);
    }
    // A named pipe would hold the decoder until a writer came, and a device is no sound file either: both
    // are reported as a sound that cannot be found.
    if (!S_ISREG(file.st_mode)) {
        cache_.erase(path);
        throw EngineError(errFileNotFound, path);
    }
    auto found = cache_.find(path);
    if (found != cache_.end()) {
        const CachedSound& cached = found->second;
        if (cached.device == file.st_dev && cached.inode == file.st_ino && cached.size == file.st_size &&
            SameTime(cached.modified, file.st_mtim))
            return cached.chunk;
        cache_.erase(found);
    }
    // Decoding converts to the mixer's form, which needs the device open.
    if (!Wake())
        throw EngineError(errDeviceUnavailable, Mix_GetError());
    KeepAwake();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        throw EngineError(errFileNotFound, Mix_GetError());
    CachedSound& cached = cache_[path];
    cached.device = file.st_dev;
    cached.inode = file.st_ino;
    cached.size = file.st_size;
    cached.modified = file.st_mtim;
    cached.chunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    return cached.chunk;
}

void SdlAudioOutput::Load(int channel, const std::string& path) {
    Channel* slot = ChannelOf(channel);
    if (slot == nullptr)
        throw EngineError(errSubscriptOutOfRange);
    if (!open_)
        throw EngineError(errDeviceUnavailable);
    std::shared_ptr<Mix_Chunk> chunk = Decoded(path);
    if (awake_ && slot->chunk)
        Mix_HaltChannel(channel);
    slot->chunk = std::move(chunk);
    // A fresh buffer plays at full volume, centred.
    slot->volume = MIX_MAX_VOLUME;
    slot->left = slot->right = 255;
    if (awake_)
        ApplyChannel(channel);
}

bool SdlAudioOutput::IsPlaying(int channel) {
    const Channel* slot = ChannelOf(channel);
    if (!awake_ || slot == nullptr || !slot->chunk)
        return false;
    return Mix_Playing(channel) != 0;
}

int SdlAudioOutput::MixerVolume(int hundredthsOfDb) {
    const int level = std::clamp(hundredthsOfDb, -10000, 0);
    const double amplitude = std::pow(10.0, level / 2000.0);
    return static_cast<int>(std::lround(amplitude * MIX_MAX_VOLUME));
}

void SdlAudioOutput::SetVolume(int channel, int hundredthsOfDb) {
    // The volume belongs to the sound, as a buffer's does: the next load starts at full volume again. It is
    // the channel's, not the decoded sound's, which other channels may be playing at their own volume.
    Channel* slot = ChannelOf(channel);
    if (slot == nullptr || !slot->chunk)
        return;
    slot->volume = MixerVolume(hundredthsOfDb);
    if (awake_)
        Mix_Volume(channel, slot->volume);
}

void SdlAudioOutput::SetPan(int channel, int pan) {
    Channel* slot = ChannelOf(channel);
    if (!open_ || slot == nullptr || !slot->chunk)
        return;
    const int p = std::clamp(pan, -10000, 10000);
    // Each side keeps full level towards its own side and fades towards the other.
    slot->left = p <= 0 ? 255 : static_cast<int>(std::lround(255.0 * (10000 - p) / 10000.0));
    slot->right = p >= 0 ? 255 : static_cast<int>(std::lround(255.0 * (10000 + p) / 10000.0));
    if (awake_)
        ApplyChannel(channel);
}

void SdlAudioOutput::Play(int channel) {
    const Channel* slot = ChannelOf(channel);
    if (!open_ || slot == nullptr || !slot->chunk)
        return;
    // A device that will not open again leaves the sound unheard, as a device that goes away would.
    if (!Wake())
        return;
    KeepAwake();
    Mix_PlayChannel(channel, slot->chunk.get(), 0);
}

void SdlAudioOutput::WaitMs(int ms) {
    SDL_Delay(static_cast<Uint32>(std::max(0, ms)));
}

SdlAudioOutput::Channel* SdlAudioOutput::ChannelOf(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size()))
        return nullptr;
    return &channels_[static_cast<size_t>(channel)];
}

} // namespace qv
