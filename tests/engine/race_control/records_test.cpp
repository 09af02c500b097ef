/*
 * Tests how the settings and racers records are written to files and read back, down to the single
 * byte. Filled records go through the save functions and are compared with images built by hand,
 * or prepared bytes are loaded and compared field by field. Further tests cover missing, empty,
 * truncated and overlong data, and how a file name is resolved against the program folder. Each
 * test runs on a fresh bench, whose folder takes the files and whose ui collects messages.
 */
#include "race_control/records.h"

#include "common/errors.h"
#include "fakes.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Builds an expected file image by hand: little-endian integers, IEEE singles, 16-bit-length strings.
class Image {
public:
    // The unsigned cast makes negative values two's complement, so -1 becomes the bytes FF FF and
    // 30000 becomes 30 75. It also lets a test write a length such as 65535 by passing -1.
    Image& I16(int v) {
        const auto u = static_cast<uint16_t>(v);
        bytes_ += static_cast<char>(u & 0xFF);
        bytes_ += static_cast<char>(u >> 8);
        return *this;
    }
    // Shifts an unsigned copy, low byte first: 0x00010203 comes out as 03 02 01 00.
    Image& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes_ += static_cast<char>((u >> shift) & 0xFF);
        return *this;
    }
    // Copies the bit pattern and does not convert the number: 4.5f is 0x40900000 and is stored as
    // 00 00 90 40.
    Image& F32(float v) {
        int32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return I32(u);
    }
    // The length counts bytes and no terminator follows, so an empty string takes just two zero
    // bytes.
    Image& Str(const std::string& s) {
        I16(static_cast<int>(s.size()));
        bytes_ += s;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A settings record with every field set to a distinct value.
SettingsRecord FullSettings() {
    SettingsRecord s;
    s.TrackLength = 120;
    s.TrackLengthIndex = 3;
    s.ScaleText = "1:10";
    s.ScaleFactor = 10;
    s.ScaleIndex = 2;
    s.MinLapTime = 4.5f;
    s.MinLapIndex = 7;
    s.StartDelay = 5;
    s.StartDelayIndex = 1;
    s.ComPort = 3;
    s.ComPortIndex = 2;
    s.LapBase = -1;
    s.FirstLapIndex = 1;
    // The colours differ per flag and in each of their low three bytes: flag 14 gets 0x000E1C2A. A
    // wrong byte order or a shifted index therefore shows up.
    for (int f = 1; f <= FlagCount; ++f)
        s.IDColor[f] = 0x00010203 * f;
    s.TrackName = "Home Ring";
    // The switches alternate between -1 and 0, so two neighbours exchanged in the file would be
    // noticed.
    s.UseAMB20 = -1;
    s.UseQuorvel = 0;
    s.FormulaOneStart = -1;
    s.InstantStart = 0;
    s.AutoSave = -1;
    s.AutoPrint = 0;
    s.SpareOption = 42;
    s.DemoMode = -1;
    return s;
}

// The image of FullSettings, written field by field in the file's order.
Image FullSettingsImage(const std::string& trackName) {
    // This order is the file format. A field added to the record must also be added here, in
    // FullSettings and in ExpectSettingsEqual, or the tests will not see it.
    Image i;
    i.I16(120).I16(3).Str("1:10").I16(10).I16(2).F32(4.5f);
    i.I16(7).I16(5).I16(1).I16(3).I16(2).I16(-1).I16(1);
    for (int f = 1; f <= FlagCount; ++f)
        i.I32(0x00010203 * f);
    i.Str(trackName);
    i.I16(-1).I16(0).I16(-1).I16(0).I16(-1).I16(0).I16(42).I16(-1);
    return i;
}

RacersRecord FullRacers() {
    RacersRecord r;
    // Ids run upwards from 101 and preferred flags downwards from FlagCount, so mixing up the two
    // arrays cannot pass unnoticed.
    for (int f = 1; f <= FlagCount; ++f) {
        r.RacerName[f] = "Racer " + std::to_string(f);
        r.RacerNameId[f] = static_cast<int16_t>(100 + f);
        r.RacerPreferredFlag[f] = static_cast<int16_t>(FlagCount + 1 - f);
    }
    r.RacerName[2] = "J\xF6rg M\xFCller"; // 8-bit characters
    // A hex escape takes in every hex digit that follows it, so a letter from a to f right after
    // one would change the character. The letters that follow here are none of those.
    r.RacerName[5] = "\xC9milie \xE7\xE0";
    r.RacerName[14] = "";
    r.RacerNameId[9] = -7;
    return r;
}

// Compares one field at a time so that a failure names the field. The float is compared exactly,
// since its bits go through the file unchanged.
void ExpectSettingsEqual(const SettingsRecord& a, const SettingsRecord& b) {
    EXPECT_EQ(a.TrackLength, b.TrackLength);
    EXPECT_EQ(a.TrackLengthIndex, b.TrackLengthIndex);
    EXPECT_EQ(a.ScaleText, b.ScaleText);
    EXPECT_EQ(a.ScaleFactor, b.ScaleFactor);
    EXPECT_EQ(a.ScaleIndex, b.ScaleIndex);
    EXPECT_EQ(a.MinLapTime, b.MinLapTime);
    EXPECT_EQ(a.MinLapIndex, b.MinLapIndex);
    EXPECT_EQ(a.StartDelay, b.StartDelay);
    EXPECT_EQ(a.StartDelayIndex, b.StartDelayIndex);
    EXPECT_EQ(a.ComPort, b.ComPort);
    EXPECT_EQ(a.ComPortIndex, b.ComPortIndex);
    EXPECT_EQ(a.LapBase, b.LapBase);
    EXPECT_EQ(a.FirstLapIndex, b.FirstLapIndex);
    EXPECT_EQ(a.IDColor, b.IDColor);
    EXPECT_EQ(a.TrackName, b.TrackName);
    EXPECT_EQ(a.UseAMB20, b.UseAMB20);
    EXPECT_EQ(a.UseQuorvel, b.UseQuorvel);
    EXPECT_EQ(a.FormulaOneStart, b.FormulaOneStart);
    EXPECT_EQ(a.InstantStart, b.InstantStart);
    EXPECT_EQ(a.AutoSave, b.AutoSave);
    EXPECT_EQ(a.AutoPrint, b.AutoPrint);
    EXPECT_EQ(a.SpareOption, b.SpareOption);
    EXPECT_EQ(a.DemoMode, b.DemoMode);
}

// Compares whole arrays, so the unused element 0 must match as well. It does as long as neither
// record sets it.
void ExpectRacersEqual(const RacersRecord& a, const RacersRecord& b) {
    EXPECT_EQ(a.RacerName, b.RacerName);
    EXPECT_EQ(a.RacerNameId, b.RacerNameId);
    EXPECT_EQ(a.RacerPreferredFlag, b.RacerPreferredFlag);
}

// Changes the current folder for one test and puts it back.
class CurrentFolder {
public:
    // The old folder is saved before the change. The destructor restores it even when a failed
    // ASSERT leaves the test early, which matters because the current folder belongs to the whole
    // process.
    explicit CurrentFolder(const std::string& path) : saved_(fs::current_path()) { fs::current_path(path); }
    ~CurrentFolder() { fs::current_path(saved_); }
    // A copy would put the folder back a second time, at the end of its own life.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    fs::path saved_;
};

// The bench must stay declared before the reference, which is bound from it during construction.
class RecordFiles : public ::testing::Test {
protected:
    test::TestBench bench;
    Program& program = *bench.program;
};

// ---- Settings file ----

TEST_F(RecordFiles, FirstStartCreatesAZeroSettingsFileOf102Bytes) {
    ASSERT_FALSE(bench.folder.Exists("Kv40Settings.dat"));
    // Starts out filled, so the zeros expected afterwards must come from the load.
    SettingsRecord loaded = FullSettings();
    LoadSettingsFile(program, "Kv40Settings.dat", loaded);
    // With both strings empty the fixed parts remain: 4 bytes for the track length and its index,
    // 2 + 2 for the string lengths, 4 for the scale numbers, 4 for the single, 14 for seven
    // integers, 56 for the colours and 16 for the last eight integers, 102 in all.
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), std::string(102, '\0'));
    ExpectSettingsEqual(loaded, SettingsRecord{});
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(RecordFiles, EmptySettingsFileIsRewrittenWithTheSettingsInMemory) {
    bench.folder.Write("Kv40Settings.dat", "");
    // For an empty file the load first writes these settings from the program and then reads them
    // back into the record passed in.
    program.Settings = FullSettings();
    SettingsRecord loaded;
    LoadSettingsFile(program, "Kv40Settings.dat", loaded);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), FullSettingsImage("Home Ring").bytes());
    ExpectSettingsEqual(loaded, FullSettings());
}

TEST_F(RecordFiles, ExistingSettingsFileIsReadNotRewritten) {
    const std::string image = FullSettingsImage("Home Ring").bytes();
    bench.folder.Write("Kv40Settings.dat", image);
    program.Settings.TrackLength = 999; // must not reach the file
    SettingsRecord loaded;
    LoadSettingsFile(program, "Kv40Settings.dat", loaded);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), image);
    ExpectSettingsEqual(loaded, FullSettings());
}

// The settings are written under the default name whatever name was asked for, so "Other.dat"
// still does not exist when it is to be read, and the load throws.
TEST_F(RecordFiles, MissingSettingsFileOfAnotherNameWritesTheDefaultFileName) {
    program.Settings = FullSettings();
    SettingsRecord loaded;
    EXPECT_THROW(LoadSettingsFile(program, "Other.dat", loaded), EngineError);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), FullSettingsImage("Home Ring").bytes());
    EXPECT_FALSE(bench.folder.Exists("Other.dat"));
}

TEST_F(RecordFiles, SettingsImageHasThePackedFieldLayout) {
    const SettingsRecord settings = FullSettings(); // "1:10" and the 9-character "Home Ring"
    SaveSettingsFile(program, "Kv40Settings.dat", settings);
    const std::string bytes = bench.folder.Read("Kv40Settings.dat");
    // The 102 bytes of an empty record plus 4 for "1:10" and 9 for "Home Ring". Nothing is padded,
    // so the place of each field after a string depends on that string's length.
    ASSERT_EQ(bytes.size(), 115u);
    EXPECT_EQ(bytes, FullSettingsImage("Home Ring").bytes());
    // A few landmarks checked by offset, independently of the builder above.
    EXPECT_EQ(bytes.substr(4, 2), std::string("\x04\x00", 2));
    EXPECT_EQ(bytes.substr(6, 4), "1:10");
    EXPECT_EQ(bytes.substr(10, 2), std::string("\x0A\x00", 2));         // ScaleFactor 10
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x78\x00", 2));          // TrackLength 120
    EXPECT_EQ(bytes.substr(28, 2), std::string("\xFF\xFF", 2));         // LapBase -1
    EXPECT_EQ(bytes.substr(32, 4), std::string("\x03\x02\x01\x00", 4)); // IDColor(1)
    EXPECT_EQ(bytes.substr(88, 2), std::string("\x09\x00", 2));         // TrackName length
    EXPECT_EQ(bytes.substr(90, 9), "Home Ring");
    EXPECT_EQ(bytes.substr(113, 2), std::string("\xFF\xFF", 2)); // DemoMode -1
}

// Saving overwrites from the start without cutting the file. "Oval" is 5 characters shorter than
// "Home Ring", so the new record takes 110 bytes and 5 old ones stay behind it. The load stops
// after the last field and never looks at them.
TEST_F(RecordFiles, SavingAShorterTrackNameKeepsTheFileLengthAndReadsBackRight) {
    SaveSettingsFile(program, "Kv40Settings.dat", FullSettings());
    ASSERT_EQ(bench.folder.Read("Kv40Settings.dat").size(), 115u);

    SettingsRecord shorter = FullSettings();
    shorter.TrackName = "Oval";
    SaveSettingsFile(program, "Kv40Settings.dat", shorter);

    const std::string bytes = bench.folder.Read("Kv40Settings.dat");
    const std::string newImage = FullSettingsImage("Oval").bytes();
    ASSERT_EQ(bytes.size(), 115u);
    EXPECT_EQ(bytes.substr(0, newImage.size()), newImage);
    // The old image's last bytes remain behind the new record.
    EXPECT_EQ(bytes.substr(newImage.size()), FullSettingsImage("Home Ring").bytes().substr(newImage.size()));

    SettingsRecord loaded;
    LoadSettingsFile(program, "Kv40Settings.dat", loaded);
    ExpectSettingsEqual(loaded, shorter);
}

TEST_F(RecordFiles, SettingsRoundTripThroughTheFile) {
    SettingsRecord settings = FullSettings();
    settings.ScaleText = "1:8 \xB0";
    settings.MinLapTime = -0.125f;
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int as
    // a literal.
    settings.IDColor[14] = -2147483647 - 1;
    settings.TrackLength = -32768;
    SaveSettingsFile(program, "Kv40Settings.dat", settings);
    SettingsRecord loaded;
    LoadSettingsFile(program, "Kv40Settings.dat", loaded);
    ExpectSettingsEqual(loaded, settings);
}

// ---- Racers file ----

TEST_F(RecordFiles, EmptyRacersRecordIs84Bytes) {
    // Fourteen flags with 2 bytes each for the name length, the id and the preferred flag make 84.
    SaveRacersFile(program, "Racers.dat", RacersRecord{});
    EXPECT_EQ(bench.folder.Read("Racers.dat"), std::string(84, '\0'));
}

// The file holds three runs, one per array, and not one group per flag. The position of the ids
// therefore depends on the length of all the names.
TEST_F(RecordFiles, RacersImageHasNamesThenIdsThenPreferredFlags) {
    const RacersRecord racers = FullRacers();
    SaveRacersFile(program, "Racers.dat", racers);
    Image expected;
    for (int f = 1; f <= FlagCount; ++f)
        expected.Str(racers.RacerName[f]);
    for (int f = 1; f <= FlagCount; ++f)
        expected.I16(racers.RacerNameId[f]);
    for (int f = 1; f <= FlagCount; ++f)
        expected.I16(racers.RacerPreferredFlag[f]);
    EXPECT_EQ(bench.folder.Read("Racers.dat"), expected.bytes());
}

TEST_F(RecordFiles, RacersRoundTripWithEightBitNames) {
    SaveRacersFile(program, "Racers.dat", FullRacers());
    RacersRecord loaded;
    LoadRacersFile(program, "Racers.dat", loaded);
    ExpectRacersEqual(loaded, FullRacers());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(RecordFiles, MissingRacersFileIsCreatedEmptyWithoutMessage) {
    RacersRecord loaded;
    LoadRacersFile(program, "Racers.dat", loaded);
    ASSERT_TRUE(bench.folder.Exists("Racers.dat"));
    // Unlike a missing settings file, this one is created with no record in it, and the load
    // leaves the racers at their defaults.
    EXPECT_EQ(bench.folder.Read("Racers.dat"), "");
    ExpectRacersEqual(loaded, RacersRecord{});
    EXPECT_TRUE(bench.ui.messages.empty());
}

// The folder is not created either: the load gives up without an error or a message. Saving to
// such a place does throw, as the last test shows.
TEST_F(RecordFiles, RacersFileInAMissingFolderIsSkippedQuietly) {
    RacersRecord loaded;
    EXPECT_NO_THROW(LoadRacersFile(program, "NoSuchFolder\\Racers.dat", loaded));
    EXPECT_FALSE(bench.folder.Exists("NoSuchFolder"));
    EXPECT_TRUE(bench.ui.messages.empty());
}

// ---- Files shorter than their record ----

TEST_F(RecordFiles, ShortSettingsFileReadsMissingFieldsAsZero) {
    const std::string full = FullSettingsImage("Home Ring").bytes();

    SettingsRecord beforeScaleFactor;
    beforeScaleFactor.TrackLength = 120;
    beforeScaleFactor.TrackLengthIndex = 3;
    beforeScaleFactor.ScaleText = "1:10";

    SettingsRecord afterTrackName = FullSettings();
    afterTrackName.UseAMB20 = afterTrackName.UseQuorvel = afterTrackName.FormulaOneStart = 0;
    afterTrackName.InstantStart = afterTrackName.AutoSave = afterTrackName.AutoPrint = 0;
    afterTrackName.SpareOption = afterTrackName.DemoMode = 0;

    SettingsRecord lastFieldMissing = FullSettings();
    lastFieldMissing.DemoMode = 0;

    // The cuts fall on field borders for these strings: TrackLength ends at 2, "1:10" at 10, "Home
    // Ring" at 99, and DemoMode takes the two bytes from 113.
    const struct {
        const char* what;
        size_t length;
        SettingsRecord expected;
    } cases[] = {
        {"only the first field", 2,
         [] {
             SettingsRecord r;
             r.TrackLength = 120;
             return r;
         }()},
        {"ends before ScaleFactor", 10, beforeScaleFactor},
        {"ends after TrackName", 99, afterTrackName},
        {"ends before DemoMode", 113, lastFieldMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = full.substr(0, c.length);
        bench.folder.Write("Kv40Settings.dat", bytes);
        // Filled beforehand, so a field beyond the end of the file must be set to zero and not
        // merely left alone.
        SettingsRecord loaded = FullSettings();
        ASSERT_NO_THROW(LoadSettingsFile(program, "Kv40Settings.dat", loaded));
        ExpectSettingsEqual(loaded, c.expected);
        EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), bytes); // read, not rewritten
    }
}

TEST_F(RecordFiles, StringLengthPastTheEndLoadsWithoutCrash) {
    // ScaleText claims 30000 bytes where two remain: the fields after it are beyond the end.
    bench.folder.Write("Kv40Settings.dat", Image().I16(120).I16(5).I16(30000).bytes() + "ab");
    SettingsRecord settings = FullSettings();
    ASSERT_NO_THROW(LoadSettingsFile(program, "Kv40Settings.dat", settings));
    EXPECT_EQ(settings.TrackLength, 120);
    EXPECT_EQ(settings.TrackLengthIndex, 5);
    // Either result is accepted: what becomes of the two bytes that are there is left open.
    EXPECT_TRUE(settings.ScaleText.empty() || settings.ScaleText == "ab") << settings.ScaleText;
    // The three fields checked above are cleared in a copy, so one comparison can show that all
    // the others are zero.
    SettingsRecord rest = settings;
    rest.TrackLength = rest.TrackLengthIndex = 0;
    rest.ScaleText.clear();
    ExpectSettingsEqual(rest, SettingsRecord{});

    // The same for a racer name (65535 read as an unsigned length).
    bench.folder.Write("Racers.dat", Image().Str("Ann").Str("Bo").I16(-1).bytes() + "Cyr");
    RacersRecord racers = FullRacers();
    ASSERT_NO_THROW(LoadRacersFile(program, "Racers.dat", racers));
    EXPECT_EQ(racers.RacerName[1], "Ann");
    EXPECT_EQ(racers.RacerName[2], "Bo");
    // Three bytes remain where 65535 are claimed, and again an empty name or those bytes will do.
    // The names after it and both number arrays must be empty or zero.
    EXPECT_TRUE(racers.RacerName[3].empty() || racers.RacerName[3] == "Cyr") << racers.RacerName[3];
    for (int f = 4; f <= FlagCount; ++f)
        EXPECT_EQ(racers.RacerName[f], "") << f;
    EXPECT_EQ(racers.RacerNameId, RacersRecord{}.RacerNameId);
    EXPECT_EQ(racers.RacerPreferredFlag, RacersRecord{}.RacerPreferredFlag);
}

TEST_F(RecordFiles, ShortRacersFileReadsMissingFieldsAsEmpty) {
    const std::string full = RacersImage(FullRacers());
    // Cut after the names and the first two ids (and half of the third).
    size_t namesEnd = 0;
    // Each name takes two length bytes plus its characters. The 5 bytes kept after the names hold
    // ids 101 and 102 and the low byte of 103.
    for (int f = 1; f <= FlagCount; ++f)
        namesEnd += 2 + FullRacers().RacerName[f].size();
    bench.folder.Write("Racers.dat", full.substr(0, namesEnd + 5));
    RacersRecord loaded;
    ASSERT_NO_THROW(LoadRacersFile(program, "Racers.dat", loaded));
    RacersRecord expected;
    expected.RacerName = FullRacers().RacerName;
    expected.RacerNameId[1] = 101;
    expected.RacerNameId[2] = 102;
    expected.RacerNameId[3] = 103; // low byte present, high byte 0
    ExpectRacersEqual(loaded, expected);
}

// ---- FileStatus and file names ----

TEST_F(RecordFiles, FileStatusTellsFilledEmptyAndMissingFiles) {
    bench.folder.Write("Data/filled.dat", "x");
    bench.folder.Write("Data/empty.dat", "");
    bench.folder.Write("Kv40Settings.dat", std::string(102, '\0'));
    fs::create_directories(bench.folder.File("server"));
    bench.folder.Write("server/x", "abc");
    // The result is 1 for a file with content, 0 for an empty one and -1 when there is no such
    // file. Backslashes separate folders as slashes do, and after a drive letter the rest is taken
    // as a full path.
    const struct {
        std::string name;
        int expected;
    } cases[] = {
        {"Kv40Settings.dat", 1},
        {"kv40settings.DAT", 1}, // names are matched without regard to case
        {"Data\\filled.dat", 1},
        {"DATA\\FILLED.DAT", 1},
        {"Data\\empty.dat", 0},
        {"Data\\missing.dat", -1},
        {"NoFolder\\missing.dat", -1},
        {"Data", -1}, // a folder has no length
        {"C:" + bench.folder.File("Data/filled.dat"), 1},
        {"C:" + bench.folder.File("Data/empty.dat"), 0},
        {"D:" + bench.folder.File("Data/missing.dat"), -1},
        {"\\\\server\\x", 1}, // not a drive: under the program folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileStatus(program, c.name), c.expected);
    }
}

TEST_F(RecordFiles, BareNamesAreUnderTheProgramFolderWhateverTheCurrentFolder) {
    test::TempFolder elsewhere;
    // The two files of the same name differ in status: this one would give 1, the empty one in the
    // program folder gives 0, which tells the folders apart.
    elsewhere.Write("probe.dat", "elsewhere");
    bench.folder.Write("probe.dat", "");
    // Declared after the temporary folder and so destroyed before it: the process has left that
    // folder by the time it goes away.
    CurrentFolder cwd(elsewhere.path());

    EXPECT_EQ(FileStatus(program, "probe.dat"), 0);
    EXPECT_EQ(FileStatus(program, "Kv40Settings.dat"), -1);

    SaveSettingsFile(program, "Kv40Settings.dat", FullSettings());
    EXPECT_TRUE(bench.folder.Exists("Kv40Settings.dat"));
    EXPECT_FALSE(elsewhere.Exists("Kv40Settings.dat"));

    RacersRecord loaded;
    LoadRacersFile(program, "Racers.dat", loaded);
    EXPECT_TRUE(bench.folder.Exists("Racers.dat"));
    EXPECT_FALSE(elsewhere.Exists("Racers.dat"));
}

TEST_F(RecordFiles, DriveLetterNamesAreFullPaths) {
    test::TempFolder other;
    // The drive letter is put in front of a complete path, so the name must lead to this folder
    // and not to one below the program folder.
    const std::string name = "C:" + other.File("Kv40Settings.dat");
    SaveSettingsFile(program, name, FullSettings());
    EXPECT_EQ(other.Read("Kv40Settings.dat"), FullSettingsImage("Home Ring").bytes());
    // The default file name alone must not draw the file into the program folder.
    EXPECT_FALSE(bench.folder.Exists("Kv40Settings.dat"));

    SettingsRecord loaded;
    LoadSettingsFile(program, name, loaded);
    ExpectSettingsEqual(loaded, FullSettings());

    SaveRacersFile(program, "C:" + other.File("Racers.dat"), FullRacers());
    RacersRecord racers;
    LoadRacersFile(program, "C:" + other.File("Racers.dat"), racers);
    ExpectRacersEqual(racers, FullRacers());
}

TEST_F(RecordFiles, WritingWhereNoFileCanBeWrittenThrows) {
    fs::create_directories(bench.folder.File("Data/Kv40Settings.dat")); // a folder where the file should be
    bench.folder.Write("Data/plain", "x");
    // Three different obstacles: the name is taken by a folder, the folder is missing, or a part
    // of the path is a plain file. Both save functions must report each one as an EngineError.
    const std::string names[] = {
        "Data\\Kv40Settings.dat", "NoSuchFolder\\Kv40Settings.dat",
        "Data\\plain\\Kv40Settings.dat", // a file used as a folder
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_THROW(SaveSettingsFile(program, name, FullSettings()), EngineError);
        EXPECT_THROW(SaveRacersFile(program, name, FullRacers()), EngineError);
    }
    // A failed save must not leave a newly made folder behind.
    EXPECT_FALSE(bench.folder.Exists("NoSuchFolder"));
}

} // namespace
} // namespace qv
