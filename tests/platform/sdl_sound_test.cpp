// The sound player's pool on SDL2_mixer, heard through SDL's disk audio driver (samples written to a file).
#include "audio_threads.h"
#include "fakes.h"
#include "read_faults.h"

#include "announcements/sound_player.h"
#include "common/errors.h"
#include "platform/espeak_speech.h"
#include "platform/sdl_sound.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace qv::test {
namespace {

// A 16-bit mono PCM wave file at 22050 Hz holding one constant level: the mixer's output shows the volume
// applied to it and the sum of overlapping sounds without any phase effects.
std::string ConstantWave(int16_t level, int frames) {
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    std::string data;
    for (int i = 0; i < frames; ++i)
        data += u16(static_cast<uint16_t>(level));
    return "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

constexpr int16_t kLevel = 20000;

// The disk driver writes what the device plays into a file, in real time.
struct DiskAudio {
    DiskAudio() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", folder.File("out.raw").c_str(), 1);
        folder.Write("KSSound/everylap.wav", ConstantWave(kLevel, 2205));
        folder.Write("KSSound/Level.wav", ConstantWave(kLevel, 6615)); // 0.3 s
        folder.Write("KSSound/NotAWave.wav", "this is no wave file at all");
    }
    // The left channel of everything the device played.
    std::vector<int16_t> Heard() {
        const std::string raw = folder.Read("out.raw");
        std::vector<int16_t> left;
        for (size_t i = 0; i + 3 < raw.size(); i += 4)
            left.push_back(
                static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8)));
        return left;
    }
    TempFolder folder;
    FakeUi ui;
};

bool WaitUntilSilent(SdlAudioOutput& audio, int channels) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        bool playing = false;
        for (int c = 0; c < channels; ++c)
            playing = playing || audio.IsPlaying(c);
        if (!playing)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int CountNear(const std::vector<int16_t>& samples, int value, int tolerance) {
    int n = 0;
    for (int16_t s : samples)
        n += std::abs(s - value) <= tolerance;
    return n;
}

// What a sound of a constant level is heard as through PlayWav (-18 dB).
int HeardLevel(int16_t level) {
    return SdlAudioOutput::MixerVolume(-1800) * level / MIX_MAX_VOLUME;
}

// Writes the bytes over the start of the file, keeping the file itself (its inode) and its size.
void OverwriteInPlace(const std::string& path, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SetModified(const std::string& path, const timespec& when) {
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(SdlSound, PlayWavReachesTheDeviceAtMinusEighteenDecibelsAndSoundsOverlap) {
    DiskAudio disk;
    {
        SdlAudioOutput audio;
        DX7Sound pool(audio, disk.ui);
        pool.InitDirectSound();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
        EXPECT_EQ(frequency, 22050);
        EXPECT_EQ(format, AUDIO_S16SYS);
        EXPECT_EQ(channels, 2);
        pool.SetSoundPath(disk.folder.path());
        pool.CreateSoundBuffers(30, "everylap.wav");
        EXPECT_TRUE(disk.ui.messages.empty());

        pool.PlayWav("level.WAV", 3); // alone
        EXPECT_TRUE(audio.IsPlaying(0));
        ASSERT_TRUE(WaitUntilSilent(audio, 31));
        pool.PlayWav("Level.wav", 0); // two at once
        pool.PlayWav("Level.wav", 0);
        EXPECT_TRUE(audio.IsPlaying(0));
        EXPECT_TRUE(audio.IsPlaying(1));
        ASSERT_TRUE(WaitUntilSilent(audio, 31));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<int16_t> heard = disk.Heard();
    ASSERT_FALSE(heard.empty());
    const int16_t loudest = *std::max_element(heard.begin(), heard.end());
    const int single = SdlAudioOutput::MixerVolume(-1800) * kLevel / MIX_MAX_VOLUME;
    // -18 dB is 0.126 of the level; the mixer's volume steps give 16/128 of it.
    EXPECT_NEAR(static_cast<double>(single) / kLevel, 0.126, 0.005);
    EXPECT_GE(CountNear(heard, single, 2), 6615);     // the first sound, and the unshared ends of the pair
    EXPECT_GE(CountNear(heard, 2 * single, 4), 4000); // the pair heard together
    EXPECT_LE(loudest, 2 * single + 4);
}

TEST(SdlSound, AFileThatIsNoWaveIsReportedAndTheDeviceGoesOn) {
    DiskAudio disk;
    SdlAudioOutput audio;
    DX7Sound pool(audio, disk.ui);
    pool.InitDirectSound();
    pool.SetSoundPath(disk.folder.path());
    pool.CreateSoundBuffers(30, "everylap.wav");
    pool.PlayWav("NotAWave.wav", 0);
    ASSERT_EQ(disk.ui.messages.size(), 1u);
    EXPECT_EQ(disk.ui.messages[0].text,
              "Error can't find file: " + disk.folder.path() + "/KSSound/NotAWave.wav");
    EXPECT_FALSE(audio.IsPlaying(0));
    pool.PlayWav("Level.wav", 0);
    EXPECT_TRUE(audio.IsPlaying(0));
    EXPECT_EQ(disk.ui.messages.size(), 1u);
}

// A sound file made a named pipe that nothing writes to is reported as one that cannot be found, at once:
// the program is not held waiting for a writer.
TEST(SdlSound, ASoundFileThatIsANamedPipeIsReportedWithoutWaiting) {
    DiskAudio disk;
    SdlAudioOutput audio;
    DX7Sound pool(audio, disk.ui);
    pool.InitDirectSound();
    pool.SetSoundPath(disk.folder.path());
    pool.CreateSoundBuffers(30, "everylap.wav");
    const IdlePipe pipe(disk.folder.File("KSSound/Piped.wav"));
    ASSERT_TRUE(pipe.Made());
    pool.PlayWav("Piped.wav", 0);
    EXPECT_FALSE(pipe.Waited()) << "the sound player waited for a writer on the pipe";
    ASSERT_EQ(disk.ui.messages.size(), 1u);
    EXPECT_EQ(disk.ui.messages[0].text, "Error can't find file: " + pipe.Path());
    EXPECT_FALSE(audio.IsPlaying(0));
    pool.PlayWav("Level.wav", 0);
    EXPECT_TRUE(audio.IsPlaying(0));
}

// A sound played again comes from memory while its file is unchanged; a file changed on disk is read again
// at its next play, and a removed file is reported, not played from memory.
TEST(SdlSound, ARepeatedSoundIsReadAgainOnlyWhenItsFileChanged) {
    DiskAudio disk;
    const std::string path = disk.folder.File("KSSound/Level.wav");
    const int16_t quieter = kLevel / 2;
    {
        SdlAudioOutput audio;
        DX7Sound pool(audio, disk.ui);
        pool.InitDirectSound();
        pool.SetSoundPath(disk.folder.path());
        pool.CreateSoundBuffers(30, "everylap.wav");
        pool.PlayWav("Level.wav", 0);
        ASSERT_TRUE(WaitUntilSilent(audio, 31));

        // Other samples under the same size and time stamp: only a new read of the file would hear them.
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        OverwriteInPlace(path, ConstantWave(quieter, 6615));
        SetModified(path, before.st_mtim);
        pool.PlayWav("Level.wav", 0);
        ASSERT_TRUE(WaitUntilSilent(audio, 31));

        // The same file with a new time stamp is read again.
        SetModified(path, {before.st_mtim.tv_sec + 10, before.st_mtim.tv_nsec});
        pool.PlayWav("Level.wav", 0);
        ASSERT_TRUE(WaitUntilSilent(audio, 31));
        // So is a file of another size.
        disk.folder.Write("KSSound/Level.wav", ConstantWave(kLevel, 2205));
        pool.PlayWav("Level.wav", 0);
        ASSERT_TRUE(WaitUntilSilent(audio, 31));
        EXPECT_TRUE(disk.ui.messages.empty());

        ASSERT_EQ(std::remove(path.c_str()), 0);
        pool.PlayWav("Level.wav", 0);
        ASSERT_EQ(disk.ui.messages.size(), 1u);
        EXPECT_EQ(disk.ui.messages[0].text, "Error can't find file: " + path);
        EXPECT_FALSE(audio.IsPlaying(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<int16_t> heard = disk.Heard();
    // Twice the first samples (0.3 s each) and a short piece of the level, once the quieter ones.
    EXPECT_GE(CountNear(heard, HeardLevel(kLevel), 2), 2 * 6615 + 2205);
    EXPECT_LE(CountNear(heard, HeardLevel(kLevel), 2), 2 * 6615 + 2205 + 512);
    EXPECT_GE(CountNear(heard, HeardLevel(quieter), 2), 6615);
    EXPECT_LE(CountNear(heard, HeardLevel(quieter), 2), 6615 + 512);
}

// An open device keeps SDL's audio thread waking up: with nothing to play the device is closed, and the next
// sound opens it again and is heard in full.
TEST(SdlSound, TheDeviceSleepsWhileNothingPlaysAndWakesToPlay) {
    DiskAudio disk;
    {
        SdlAudioOutput audio(200);
        DX7Sound pool(audio, disk.ui);
        pool.InitDirectSound();
        pool.SetSoundPath(disk.folder.path());
        pool.CreateSoundBuffers(30, "everylap.wav");
        EXPECT_TRUE(audio.Awake());
        // The audio thread names itself once it runs.
        EXPECT_TRUE(RunEventsUntil([] { return SdlAudioThreads() == 1; }, 15000));
        pool.PlayWav("Level.wav", 0);
        ASSERT_TRUE(RunEventsUntil([&] { return !audio.Awake(); }, 15000));
        EXPECT_EQ(SdlAudioThreads(), 0);
        EXPECT_FALSE(audio.IsPlaying(0));
        // Asleep, the device writes nothing more.
        const size_t written = disk.folder.Read("out.raw").size();
        ASSERT_GE(written, 6615u * 4);
        RunEventsUntil([] { return false; }, 300);
        EXPECT_EQ(disk.folder.Read("out.raw").size(), written);

        // The device opens again for the next sound (the disk driver starts its file afresh).
        pool.PlayWav("Level.wav", 0);
        EXPECT_TRUE(audio.Awake());
        EXPECT_TRUE(audio.IsPlaying(0));
        EXPECT_TRUE(RunEventsUntil([] { return SdlAudioThreads() == 1; }, 15000));
        ASSERT_TRUE(WaitUntilSilent(audio, 31));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(disk.ui.messages.empty());
    }
    EXPECT_EQ(SdlAudioThreads(), 0);
    EXPECT_GE(CountNear(disk.Heard(), HeardLevel(kLevel), 2), 6615);
}

// A driver that cannot start stands for a machine without a sound device: SDL's silent driver takes its
// place, the sounds go through the pool without a box each, and the speech starts on the same audio.
TEST(SdlSound, WithoutADeviceTheSilentDriverStandsIn) {
    TempFolder folder;
    folder.Write("KSSound/everylap.wav", ConstantWave(kLevel, 2205));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        FakeUi ui;
        SdlAudioOutput audio;
        EspeakSpeech speech;
        DX7Sound pool(audio, ui);
        EXPECT_NO_THROW(pool.InitDirectSound());
        EXPECT_TRUE(audio.Silent());
        EXPECT_TRUE(pool.Silent());
        pool.SetSoundPath(folder.path());
        pool.CreateSoundBuffers(30, "everylap.wav");
        pool.PlayWav("everylap.wav", 0);
        EXPECT_TRUE(audio.IsPlaying(0)) << "the silent driver plays in real time";
        speech.Speak("Lap");
        EXPECT_TRUE(speech.WaitUntilIdle(10000));
        pool.PlayWav("Missing.wav", 0);
        ASSERT_EQ(ui.messages.size(), 1u) << "a missing file is still reported";
        EXPECT_EQ(ui.messages[0].text, "Error can't find file: " + folder.path() + "/KSSound/Missing.wav");
    }
    EXPECT_STREQ(getenv("SDL_AUDIODRIVER"), "no-such-driver") << "the driver setting is given back";
}

// The silent driver has a single device. While the speech holds it, a sound the mixer must wake for is
// passed over, as the speech passes over a text it cannot play: no box calls the file missing, and the
// keys that follow (three lap corrections in a row) are not caught by one. A missing file is still told.
TEST(SdlSound, ASoundWhileTheSpeechHoldsTheSilentDeviceIsPassedOverWithoutABox) {
    TempFolder folder;
    folder.Write("KSSound/everylap.wav", ConstantWave(kLevel, 2205));
    folder.Write("KSSound/Remove Lap.wav", ConstantWave(kLevel, 2205));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        FakeUi ui;
        SdlAudioOutput audio(50);
        EspeakSpeech speech;
        DX7Sound pool(audio, ui);
        pool.InitDirectSound();
        ASSERT_TRUE(audio.Silent());
        pool.SetSoundPath(folder.path());
        pool.CreateSoundBuffers(30, "everylap.wav");
        ASSERT_TRUE(RunEventsUntil([&] { return !audio.Awake(); }, 15000));
        // The speech keeps its device open a while after its last text.
        for (int i = 0; i < 2; ++i)
            speech.Speak("Race over. First place Anna, second place Ben, third place Cleo.");
        // The mixer sleeps, so a device that plays is the speech's.
        auto speechPlays = [] {
            for (SDL_AudioDeviceID id = 1; id < 16; ++id)
                if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
                    return true;
            return false;
        };
        bool held = false;
        for (int i = 0; i < 3000 && !held; ++i) {
            held = speechPlays();
            if (!held)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(held) << "the speech never opened the device";
        for (int i = 0; i < 3; ++i)
            pool.PlayWav("Remove Lap.wav", 1);
        EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ui.messages[0].text);
        pool.PlayWav("Missing.wav", 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Error can't find file: " + folder.path() + "/KSSound/Missing.wav");
    }
    unsetenv("SDL_AUDIODRIVER");
}

// The shipped path: nothing set. Whether this machine has a sound device or not, the start gives no
// message box, and a machine without one runs on the silent driver.
TEST(SdlSound, TheShippedStartWithNoDriverSetNeverFailsASound) {
    TempFolder folder;
    folder.Write("KSSound/everylap.wav", ConstantWave(kLevel, 2205));
    unsetenv("SDL_AUDIODRIVER");
    FakeUi ui;
    SdlAudioOutput audio(200);
    DX7Sound pool(audio, ui);
    EXPECT_NO_THROW(pool.InitDirectSound());
    pool.SetSoundPath(folder.path());
    pool.CreateSoundBuffers(30, "everylap.wav");
    for (int i = 0; i < 40; ++i)
        pool.PlayWav("everylap.wav", i);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(getenv("SDL_AUDIODRIVER") == nullptr, !audio.Silent())
        << "only the silent stand-in sets a driver, for this run";
    // Silent or not, the device does not keep the program awake once the sounds are over.
    EXPECT_TRUE(RunEventsUntil([&] { return SdlAudioThreads() == 0; }, 15000));
    pool.PlayWav("everylap.wav", 0);
    EXPECT_TRUE(audio.IsPlaying(pool.NextBuffer()));
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace qv::test
