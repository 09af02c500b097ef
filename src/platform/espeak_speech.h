// Speech on espeak-ng: texts are synthesised and spoken one after another, away from the program thread.
#pragma once

#include "core/interfaces.h"
#include "platform/sdl_audio.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class EspeakSpeech : public Speech {
public:
    // Hears one synthesised text (mono 16-bit samples at the given rate) and returns when it is done.
    using Player =
        std::function<void(const std::string& text, const std::vector<int16_t>& samples, int rate)>;

    static constexpr int DefaultSleepAfterMs = 5000;

    // Without a player the samples are played on the system's audio through SDL. That device is closed
    // once nothing has been spoken for sleepAfterMs (an open device wakes the machine dozens of times a
    // second) and opened again for the next text.
    explicit EspeakSpeech(Player player = Player(), int sleepAfterMs = DefaultSleepAfterMs);
    // Ends at once: the text being synthesised or heard is given up, texts still waiting are dropped.
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    // Queues the text (the engine's text, see qt_text.h) and returns at once. An empty text is passed over.
    void Speak(const std::string& text) override;

    // Waits until every text given so far has been spoken; false when that took longer than the limit.
    bool WaitUntilIdle(int timeoutMs);

    // The engine's text in the UTF-8 the synthesiser is given: a typed UTF-8 name and the same name from an
    // older 8-bit file are one text.
    static std::string SynthesiserText(const std::string& text);

private:
    void Run();
    std::vector<int16_t> Synthesise(const std::string& text);
    void PlayThroughSdl(const std::vector<int16_t>& samples, int rate);
    void CloseDevice();

    Player player_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    bool busy_ = false;
    std::atomic<bool> stop_{false};
    std::unique_ptr<SdlAudioSession> audio_; // the shared audio start, when the speech plays through SDL
    bool sdlAudio_ = false;
    uint32_t device_ = 0;
    int sampleRate_ = 0;
    int sleepAfterMs_;
    std::thread worker_;
};

} // namespace qv
