#include "platform/espeak_speech.h"

#include "platform/qt_text.h"

#include <QString>
#include <SDL.h>
#include <espeak-ng/speak_lib.h>

#include <chrono>
#include <mutex>

namespace qv {

namespace {

// One text being synthesised: where its samples go, and the flag that ends it early.
struct Synthesis {
    std::vector<int16_t>* samples;
    const std::atomic<bool>* stop;
};

// The synthesiser hands its samples over in pieces; they are collected for the text being spoken. Once the
// speech is ending, the answer 1 makes the synthesiser give the text up at its next piece, so a long text
// cannot hold the program's end back.
int CollectSamples(short* wav, int count, espeak_EVENT* events) {
    if (events == nullptr)
        return 0;
    auto* synthesis = static_cast<Synthesis*>(events->user_data);
    if (synthesis == nullptr)
        return 0;
    if (synthesis->stop->load())
        return 1;
    if (wav != nullptr && count > 0)
        synthesis->samples->insert(synthesis->samples->end(), wav, wav + count);
    return 0;
}

// The synthesiser is one per process: it is set up once and kept (ending it and setting it up again hangs
// it), and one text is synthesised at a time.
std::mutex synthesiserMutex;

int SynthesiserRate() {
    static std::once_flag once;
    static int rate = 0;
    std::call_once(once, [] {
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate > 0) {
            espeak_SetSynthCallback(CollectSamples);
            espeak_SetVoiceByName("en");
        }
    });
    return rate;
}

} // namespace

EspeakSpeech::EspeakSpeech(Player player, int sleepAfterMs)
    : player_(std::move(player)), sleepAfterMs_(sleepAfterMs < 0 ? 0 : sleepAfterMs) {
    if (!player_) {
        audio_ = std::make_unique<SdlAudioSession>();
        sdlAudio_ = audio_->Started();
    }
    worker_ = std::thread([this] { Run(); });
}

EspeakSpeech::~EspeakSpeech() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    worker_.join();
    CloseDevice();
}

void EspeakSpeech::Speak(const std::string& text) {
    if (text.empty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(text);
    }
    changed_.notify_all();
}

bool EspeakSpeech::WaitUntilIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return queue_.empty() && !busy_; });
}

std::string EspeakSpeech::SynthesiserText(const std::string& text) {
    return Bytes(Text(text));
}

void EspeakSpeech::Run() {
    {
        std::lock_guard<std::mutex> lock(synthesiserMutex);
        sampleRate_ = SynthesiserRate();
    }
    const bool ready = sampleRate_ > 0;
    for (;;) {
        std::string text;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            busy_ = false;
            changed_.notify_all();
            const auto given = [this] { return stop_ || !queue_.empty(); };
            if (device_ != 0 && !changed_.wait_for(lock, std::chrono::milliseconds(sleepAfterMs_), given)) {
                // Nothing more to say for a while: the device sleeps until the next text.
                lock.unlock();
                CloseDevice();
                lock.lock();
            }
            changed_.wait(lock, given);
            if (stop_)
                break;
            text = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        if (!ready)
            continue;
        const std::vector<int16_t> samples = Synthesise(text);
        if (samples.empty() || stop_)
            continue;
        if (player_)
            player_(text, samples, sampleRate_);
        else
            PlayThroughSdl(samples, sampleRate_);
    }
}

std::vector<int16_t> EspeakSpeech::Synthesise(const std::string& text) {
    std::vector<int16_t> samples;
    Synthesis synthesis{&samples, &stop_};
    const std::string utf8 = SynthesiserText(text);
    std::lock_guard<std::mutex> lock(synthesiserMutex);
    espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE,
                 nullptr, &synthesis);
    return samples;
}

void EspeakSpeech::CloseDevice() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void EspeakSpeech::PlayThroughSdl(const std::vector<int16_t>& samples, int rate) {
    if (!sdlAudio_)
        return;
    // The synthesiser's rate is fixed once it is set up, so the device opened for a text fits every text
    // that follows while it stays open.
    if (device_ == 0) {
        SDL_AudioSpec want{};
        want.freq = rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0)
            return; // no audio: the text is passed over, the next one tries again
        SDL_PauseAudioDevice(device_, 0);
    }
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    // The next text follows this one: wait until it has been handed to the device, then for the device's
    // own buffer.
    while (!stop_ && SDL_GetQueuedAudioSize(device_) > 0)
        SDL_Delay(10);
    if (!stop_)
        SDL_Delay(static_cast<Uint32>(1000 * 1024 / rate + 10));
}

} // namespace qv
