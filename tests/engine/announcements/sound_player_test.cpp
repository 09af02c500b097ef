// The sound player's pool over a simulated sound device whose sounds last a given time.
#include "fakes.h"

#include "announcements/sound_form.h"
#include "announcements/sound_player.h"
#include "common/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace qv::test {
namespace {

// A sound device in simulated time: a sound plays for the duration given for its file's name (100 ms
// when not given); WaitMs lets the time pass. A file that does not exist on disk cannot be loaded.
class FakeAudio : public AudioOutput {
public:
    struct Channel {
        std::string file; // name of the loaded file, empty = no sound
        int volume = 0;
        int pan = 0;
        int leftMs = 0;
    };
    void Open() override {
        if (!deviceAvailable)
            throw EngineError(errDeviceUnavailable);
        open = true;
    }
    bool Silent() const override { return silent; }
    void SetChannels(int count) override { channels.assign(static_cast<size_t>(count), Channel{}); }
    void Load(int channel, const std::string& path) override {
        loads.push_back(path);
        if (!open || !std::filesystem::is_regular_file(path))
            throw EngineError(errFileNotFound);
        if (taken)
            throw EngineError(errDeviceUnavailable);
        Channel& c = channels.at(static_cast<size_t>(channel));
        c = Channel{std::filesystem::path(path).filename().string(), 0, 0, 0};
    }
    bool IsPlaying(int channel) override { return channels.at(static_cast<size_t>(channel)).leftMs > 0; }
    void SetVolume(int channel, int hundredthsOfDb) override {
        channels.at(static_cast<size_t>(channel)).volume = hundredthsOfDb;
    }
    void SetPan(int channel, int pan) override { channels.at(static_cast<size_t>(channel)).pan = pan; }
    void Play(int channel) override {
        Channel& c = channels.at(static_cast<size_t>(channel));
        auto found = durations.find(c.file);
        c.leftMs = found == durations.end() ? 100 : found->second;
        played.push_back({channel, c.file, c.volume, c.pan});
    }
    void WaitMs(int ms) override {
        waitedMs += ms;
        for (Channel& c : channels)
            c.leftMs = std::max(0, c.leftMs - ms);
    }

    struct Played {
        int channel;
        std::string file;
        int volume;
        int pan;
    };
    bool deviceAvailable = true;
    bool silent = false; // opens on a silent stand-in
    bool taken = false;  // the device is held elsewhere for the moment
    bool open = false;
    std::vector<Channel> channels;
    std::map<std::string, int> durations;
    std::vector<std::string> loads;
    std::vector<Played> played;
    int waitedMs = 0;
};

// A program that plays through its own pool on the simulated device, started up as the main window does.
struct PoolBench {
    explicit PoolBench(bool withEverylap = true) {
        if (withEverylap)
            bench.folder.Write("KSSound/everylap.wav", "RIFF");
        for (const char* name : {"White Flag.wav", "Go.wav", "Long.wav"})
            bench.folder.Write(std::string("KSSound/") + name, "RIFF");
        audio.durations = {{"Long.wav", 5000}};
        Platform platform = bench.MakePlatform();
        platform.sound = nullptr;
        platform.audio = &audio;
        program = std::make_unique<Program>(bench.folder.path(), platform);
    }
    DX7Sound& pool() { return *program->SoundPool(); }
    TestBench bench;
    FakeAudio audio;
    std::unique_ptr<Program> program;
};

TEST(SoundPlayer, StartUpPreparesThirtyOneSlotsOfTheLapSoundAtVolumeFifty) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    EXPECT_EQ(&p.program->sound(), p.program->SoundPool());
    EXPECT_EQ(p.pool().SoundDir(), p.bench.folder.path() + "/KSSound/");
    ASSERT_EQ(p.audio.channels.size(), 31u);
    for (const FakeAudio::Channel& c : p.audio.channels) {
        EXPECT_EQ(c.file, "everylap.wav");
        EXPECT_EQ(c.volume, -3000);
    }
    EXPECT_EQ(p.pool().NextBuffer(), 0);
    EXPECT_TRUE(p.bench.ui.messages.empty());
    EXPECT_TRUE(p.audio.played.empty());
}

TEST(SoundPlayer, WithoutTheLapSoundEachSlotReportsItsFileAndStaysSilent) {
    PoolBench p(/*withEverylap=*/false);
    InitSoundPlayer(*p.program);
    const std::string path = p.bench.folder.path() + "/KSSound/everylap.wav";
    ASSERT_EQ(p.bench.ui.messages.size(), 31u);
    EXPECT_EQ(p.bench.ui.messages[0].text, "Error can't find file: " + path);
    EXPECT_EQ(p.bench.ui.messages[0].title, "Quorvel690");
    EXPECT_EQ(p.bench.ui.messages[0].buttons, MsgButtons::OK);
    EXPECT_TRUE(p.bench.ui.notices.empty()) << "the device works";
    EXPECT_TRUE(p.audio.played.empty());
    // A slot that never held a sound counts as free and takes the requested file.
    p.program->sound().PlayWav("Go.wav", 0);
    EXPECT_EQ(p.audio.played.size(), 1u);
    EXPECT_EQ(p.bench.ui.messages.size(), 31u);
}

// Without a sound device the operator is told once at start-up, and the race is not interrupted by a box
// for every sound; with the silent stand-in the sounds go through the pool as usual.
TEST(SoundPlayer, WithoutADeviceTheOperatorIsToldOnceAndTheRaceGoesOnSilently) {
    for (bool standIn : {false, true}) {
        SCOPED_TRACE(standIn);
        PoolBench p;
        p.audio.deviceAvailable = standIn;
        p.audio.silent = standIn;
        InitSoundPlayer(*p.program);
        EXPECT_TRUE(p.pool().Silent());
        ASSERT_EQ(p.bench.ui.notices.size(), 1u);
        EXPECT_EQ(p.bench.ui.notices[0].text, NoSoundDeviceText);
        for (int lap = 0; lap < 40; ++lap)
            p.program->sound().PlayWav(lap % 2 ? "Go.wav" : "Missing.wav", lap);
        EXPECT_EQ(p.bench.ui.messages.size(), standIn ? 20u : 0u)
            << "only a missing file on a working stand-in is reported";
        EXPECT_EQ(p.audio.played.size(), standIn ? 20u : 0u);
        EXPECT_EQ(p.bench.ui.notices.size(), 1u);
    }
}

// A device held elsewhere for the moment (the speech on a driver of one device) plays nothing and shows no
// box; a missing file is still told, and once the device is free the sound plays.
TEST(SoundPlayer, ASoundWhileTheDeviceIsTakenIsPassedOverWithoutABox) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    p.audio.taken = true;
    for (int i = 0; i < 3; ++i)
        p.program->sound().PlayWav("Go.wav", 0);
    EXPECT_TRUE(p.bench.ui.messages.empty());
    EXPECT_TRUE(p.audio.played.empty());
    p.program->sound().PlayWav("Missing.wav", 0);
    ASSERT_EQ(p.bench.ui.messages.size(), 1u);
    EXPECT_EQ(p.bench.ui.messages[0].text,
              "Error can't find file: " + p.bench.folder.path() + "/KSSound/Missing.wav");
    p.audio.taken = false;
    p.program->sound().PlayWav("Go.wav", 0);
    ASSERT_EQ(p.audio.played.size(), 1u);
    EXPECT_EQ(p.audio.played[0].file, "Go.wav");
}

TEST(SoundPlayer, EverySoundIsReadAfreshAndPlaysCentredAtMinusEighteenDecibelsWhateverTheLane) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    p.audio.loads.clear();
    p.program->sound().PlayWav("white flag.WAV", 7);
    ASSERT_EQ(p.audio.played.size(), 1u);
    EXPECT_EQ(p.audio.played[0].file, "White Flag.wav"); // the name is matched without regard to case
    EXPECT_EQ(p.audio.played[0].volume, -1800);
    EXPECT_EQ(p.audio.played[0].pan, 0);
    // The sound has ended: the same slot is used again, and the file is read from disk again.
    p.audio.WaitMs(100);
    p.program->sound().PlayWav("White Flag.wav", 0);
    ASSERT_EQ(p.audio.played.size(), 2u);
    EXPECT_EQ(p.audio.played[1].channel, 0);
    EXPECT_EQ(p.audio.loads.size(), 2u);
}

TEST(SoundPlayer, ABusySlotIsPassedOverAndAFinishedOneIsUsedAgain) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    p.program->sound().PlayWav("Go.wav", 0);
    p.program->sound().PlayWav("Go.wav", 0);
    p.program->sound().PlayWav("Go.wav", 0);
    ASSERT_EQ(p.audio.played.size(), 3u);
    EXPECT_EQ(p.audio.played[0].channel, 0);
    EXPECT_EQ(p.audio.played[1].channel, 1);
    EXPECT_EQ(p.audio.played[2].channel, 2);
    EXPECT_EQ(p.pool().NextBuffer(), 2);
    p.audio.WaitMs(100);
    p.program->sound().PlayWav("Go.wav", 0);
    EXPECT_EQ(p.audio.played.back().channel, 2);
    EXPECT_EQ(p.audio.waitedMs, 100); // no request waited
}

TEST(SoundPlayer, TheSearchWrapsFromTheLastSlotToTheFirst) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    p.audio.durations["Go.wav"] = 50;
    p.program->sound().PlayWav("Go.wav", 0); // slot 0, ends first
    for (int i = 1; i <= 30; ++i)
        p.program->sound().PlayWav("Long.wav", 0);
    EXPECT_EQ(p.pool().NextBuffer(), 30);
    p.audio.WaitMs(50);
    p.program->sound().PlayWav("White Flag.wav", 0);
    EXPECT_EQ(p.audio.played.back().channel, 0);
    EXPECT_EQ(p.audio.played.back().file, "White Flag.wav");
    EXPECT_EQ(p.pool().NextBuffer(), 0);
}

TEST(SoundPlayer, AThirtySecondRequestWaitsForTheFirstSlotToEndAndPlaysThere) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    for (int i = 0; i < 31; ++i) {
        p.audio.durations["Long.wav"] = 5000 + (i == 17 ? -3000 : 0); // slot 17 ends after 2 s
        p.program->sound().PlayWav("Long.wav", 0);
    }
    ASSERT_EQ(p.audio.played.size(), 31u);
    EXPECT_EQ(p.audio.waitedMs, 0);
    p.program->sound().PlayWav("White Flag.wav", 0);
    ASSERT_EQ(p.audio.played.size(), 32u);
    EXPECT_EQ(p.audio.played.back().channel, 17);
    EXPECT_EQ(p.audio.waitedMs, 2000);
}

TEST(SoundPlayer, AFileThatCannotBeReadIsReportedAndNothingPlays) {
    PoolBench p;
    InitSoundPlayer(*p.program);
    p.program->sound().PlayWav("Missing.wav", 0);
    ASSERT_EQ(p.bench.ui.messages.size(), 1u);
    EXPECT_EQ(p.bench.ui.messages[0].text,
              "Error can't find file: " + p.bench.folder.path() + "/KSSound/Missing.wav");
    // The slot's earlier sound is not played in place of the one asked for, and stays in the slot.
    EXPECT_TRUE(p.audio.played.empty());
    EXPECT_EQ(p.audio.channels[0].file, "everylap.wav");
    // The next sound that can be read plays as usual.
    p.program->sound().PlayWav("Go.wav", 0);
    ASSERT_EQ(p.audio.played.size(), 1u);
    EXPECT_EQ(p.audio.played[0].file, "Go.wav");
    EXPECT_EQ(p.bench.ui.messages.size(), 1u);
}

TEST(SoundPlayer, VolumeMapsToHundredthsOfADecibel) {
    const struct {
        int volume;
        int hundredths;
    } cases[] = {{0, -6000}, {1, -5940}, {50, -3000}, {70, -1800}, {99, -60}};
    for (const auto& c : cases)
        EXPECT_EQ(DX7Sound::VolumeToHundredthsDb(static_cast<uint8_t>(c.volume)), c.hundredths) << c.volume;

    // 100 and above leave the freshly loaded sound at full volume.
    PoolBench p;
    InitSoundPlayer(*p.program);
    for (int volume : {100, 255}) {
        p.audio.WaitMs(1000);
        p.pool().PlaySoundBuffer("Go.wav", static_cast<uint8_t>(volume), 50, 0);
        EXPECT_EQ(p.audio.played.back().volume, 0) << volume;
    }
}

// Names with accented letters (UTF-8 on disk): the dialog changes their case, and the sound still plays.
TEST(SoundPlayer, AChosenSoundWithAccentedLettersPlaysAfterTheDialogChangedItsCase) {
    const struct {
        const char* onDisk;
        const char* shown;
    } cases[] = {
        {"Café.wav", "Café.wav"},
        {"école.wav", "École.wav"},
        {"ÉTÉ ŻÓŁW.WAV", "Été Żółw.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onDisk);
        PoolBench p;
        p.bench.folder.Write(std::string("KSSound/") + c.onDisk, "RIFF");
        InitSoundPlayer(*p.program);
        frmKv40Sound& dialog = p.program->SoundForm();
        p.bench.ui.messages.clear(); // no "KSSounds.dat" yet
        dialog.cmdChange_Click(1);
        const auto& items = dialog.FileSounds.Items;
        const auto found = std::find(items.begin(), items.end(), c.onDisk);
        ASSERT_NE(found, items.end());
        dialog.FileSounds.ListIndex = static_cast<int>(found - items.begin());
        dialog.FileSounds_Click();
        EXPECT_EQ(dialog.lblSound[1].Caption, c.shown);
        dialog.cmdTest_Click(1);
        EXPECT_TRUE(p.bench.ui.messages.empty()) << p.bench.ui.messages[0].text;
        ASSERT_EQ(p.audio.played.size(), 1u);
        EXPECT_EQ(p.audio.played[0].file, c.onDisk);
    }
}

} // namespace
} // namespace qv::test
