// Speech with the real espeak-ng synthesiser: samples are made, texts keep their order, Speak never waits.
#include "audio_threads.h"
#include "fakes.h"

#include "platform/espeak_speech.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace qv::test {
namespace {

struct Heard {
    std::string text;
    size_t samples = 0;
    int rate = 0;
    int peak = 0;
};

struct Recorder {
    std::mutex mutex;
    std::vector<Heard> heard;
    EspeakSpeech::Player player() {
        return [this](const std::string& text, const std::vector<int16_t>& samples, int rate) {
            int peak = 0;
            for (int16_t s : samples)
                peak = std::max(peak, std::abs(static_cast<int>(s)));
            std::lock_guard<std::mutex> lock(mutex);
            heard.push_back({text, samples.size(), rate, peak});
        };
    }
};

TEST(EspeakSpeech, ATextIsSynthesisedIntoAudibleSamples) {
    Recorder recorder;
    EspeakSpeech speech(recorder.player());
    speech.Speak("the running order is");
    ASSERT_TRUE(speech.WaitUntilIdle(30000));
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0].rate, 22050);
    EXPECT_GT(recorder.heard[0].samples, 22050u / 2); // more than half a second of speech
    EXPECT_GT(recorder.heard[0].peak, 1000);
}

TEST(EspeakSpeech, SpeakReturnsAtOnceAndTextsAreSpokenInTheOrderGiven) {
    std::promise<void> allGiven;
    std::shared_future<void> given = allGiven.get_future().share();
    Recorder recorder;
    bool waitedForTheCaller = false;
    EspeakSpeech::Player record = recorder.player();
    EspeakSpeech speech([&](const std::string& text, const std::vector<int16_t>& samples, int rate) {
        // The first text is still being heard while the program goes on giving texts.
        if (text == "Dana")
            waitedForTheCaller = given.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        record(text, samples, rate);
    });
    const std::vector<std::string> texts = {"Dana", "Lee", "12.34", "the running order is", "1000042"};
    for (const std::string& text : texts)
        speech.Speak(text);
    allGiven.set_value();
    ASSERT_TRUE(speech.WaitUntilIdle(60000));
    EXPECT_TRUE(waitedForTheCaller);
    ASSERT_EQ(recorder.heard.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(recorder.heard[i].text, texts[i]);
        EXPECT_GT(recorder.heard[i].samples, 0u);
    }
}

TEST(EspeakSpeech, EmptyLongAndEightBitNamesAreSpokenOrPassedOver) {
    Recorder recorder;
    EspeakSpeech speech(recorder.player());
    std::string longName;
    for (int i = 0; i < 60; ++i)
        longName += "Bob ";
    const std::vector<std::string> texts = {
        "", longName, "Ren\xe9 M\xfcller", "\xff\xfe\x80\x81", std::string(1, '\0'), "takes the leed!"};
    for (const std::string& text : texts)
        speech.Speak(text);
    ASSERT_TRUE(speech.WaitUntilIdle(120000));
    std::vector<std::string> spoken;
    for (const Heard& h : recorder.heard)
        spoken.push_back(h.text);
    // The empty text is not handed on; the others are heard in order (a text of no sound may be dropped).
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(std::find(spoken.begin(), spoken.end(), ""), spoken.end());
    EXPECT_EQ(spoken.front(), longName);
    EXPECT_EQ(spoken.back(), "takes the leed!");
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Ren\xe9 M\xfcller"), spoken.end());
    EXPECT_EQ(EspeakSpeech::SynthesiserText("Ren\xe9"), "Ren\xc3\xa9");
}

TEST(EspeakSpeech, AnAccentedNameSoundsTheSameTypedAsUtf8OrReadFromAnOlderEightBitFile) {
    Recorder recorder;
    EspeakSpeech speech(recorder.player());
    speech.Speak("Ren\xc3\xa9 M\xc3\xbcller");
    speech.Speak("Ren\xe9 M\xfcller");
    speech.Speak("Ren\xc3\x83\xc2\xa9 M\xc3\x83\xc2\xbcller"); // what reading UTF-8 as Latin-1 would say
    ASSERT_TRUE(speech.WaitUntilIdle(60000));
    ASSERT_EQ(recorder.heard.size(), 3u);
    // The synthesiser varies a text's length by a few samples from one utterance to the next; the garbled
    // form says more syllables and is far longer, so the 2 % bound sees it.
    const auto near = [](size_t a, size_t b) {
        return std::max(a, b) - std::min(a, b) <= std::max(a, b) / 50;
    };
    EXPECT_GT(recorder.heard[0].samples, 22050u / 2);
    EXPECT_TRUE(near(recorder.heard[0].samples, recorder.heard[1].samples))
        << recorder.heard[0].samples << " and " << recorder.heard[1].samples;
    EXPECT_FALSE(near(recorder.heard[0].samples, recorder.heard[2].samples))
        << recorder.heard[0].samples << " and " << recorder.heard[2].samples;
    EXPECT_EQ(EspeakSpeech::SynthesiserText("Ren\xc3\xa9"), "Ren\xc3\xa9");
}

TEST(EspeakSpeech, WithoutAPlayerTheSpeechIsHeardOnTheSystemAudio) {
    TempFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.File("speech.raw").c_str(), 1);
    {
        EspeakSpeech speech;
        speech.Speak("go");
        ASSERT_TRUE(speech.WaitUntilIdle(30000));
    }
    const std::string raw = folder.Read("speech.raw");
    int peak = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(
                                  static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8)))));
    EXPECT_GT(raw.size(), 22050u / 4);
    EXPECT_GT(peak, 1000);
}

// Ending the speech while a long text is being synthesised gives the text up: the program's end is not held
// back by the synthesiser. A text of this length takes it many minutes to finish, so a bound far beyond what
// giving up takes on a busy machine still tells the two apart.
TEST(EspeakSpeech, EndingGivesUpALongTextAtOnce) {
    Recorder recorder;
    auto speech = std::make_unique<EspeakSpeech>(recorder.player());
    std::string longText;
    while (longText.size() < (2u << 20))
        longText += "Bob Dana Lee ";
    speech->Speak(longText);
    speech->Speak("after");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(speech->WaitUntilIdle(0)) << "the long text is still being synthesised";
    const auto begin = std::chrono::steady_clock::now();
    speech.reset();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    EXPECT_LT(took.count(), 15000);
    EXPECT_TRUE(recorder.heard.empty()) << "a given-up text is not heard, nor one after it";
}

int Peak(const std::string& raw) {
    int peak = 0;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(
                                  static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8)))));
    return peak;
}

// Once the last text is spoken the speech lets its device go, so an idle program is not woken by it; the
// next text opens it again and is heard.
TEST(EspeakSpeech, TheDeviceSleepsAfterTheLastTextAndWakesForTheNext) {
    TempFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.File("speech.raw").c_str(), 1);
    EspeakSpeech speech(EspeakSpeech::Player(), 200);
    speech.Speak("go");
    ASSERT_TRUE(speech.WaitUntilIdle(30000));
    EXPECT_GT(Peak(folder.Read("speech.raw")), 1000);
    ASSERT_TRUE(RunEventsUntil([] { return SdlAudioThreads() == 0; }, 15000)) << "the device stays open";
    // The disk driver starts its file afresh when the device opens again.
    ASSERT_EQ(std::remove(folder.File("speech.raw").c_str()), 0);
    speech.Speak("go");
    ASSERT_TRUE(speech.WaitUntilIdle(30000));
    EXPECT_GT(Peak(folder.Read("speech.raw")), 1000);
}

} // namespace
} // namespace qv::test
