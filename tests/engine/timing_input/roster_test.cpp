#include "../race_control/race_fixture.h"
#include "timing_helpers.h"

#include "common/characters.h"
#include "race_control/main_form.h"
#include "read_faults.h"
#include "timing_input/decoder.h"

#include <fstream>

namespace qv::test {
namespace {

TEST(RosterEntryFromField, SplitsIdNameAndPreferredFlag) {
    struct Case {
        const char* field;
        const char* id;
        const char* name;
        int16_t preferred;
    };
    const Case cases[] = {
        {"1000001 Anna;3", "1000001", "Anna", 3},
        {"1000002 Ben", "1000002", "Ben", 0},
        {"1000003 7", "1000003", "7", 7},             // a car number names its flag
        {"1000005 7 Smith", "1000005", "7 Smith", 0}, // "7 S" is no number
        {"1000006 12 Al", "1000006", "12 Al", 12},    // "12 " is
        {"1000007 Carl;14", "1000007", "Carl", 14},
        {"1000008 Dan;x", "1000008", "Dan", 0},
        {"1000009 Eve;1e5", "1000009", "Eve", 0}, // no 16-bit number
        {"1000010 Fay;2.5", "1000010", "Fay", 2}, // halves to even
        {"1000011 Gus;3;4", "1000011", "Gus", 0}, // "3;4" is no number
        {"1000012 ;5", "1000012", "", 5},
        {"12345", "12345", "", 0},
        {"1000013", "1000013", "", 0},
        {"10000145Hal", "1000014", "Hal", 0}, // the 8th character is not examined
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        const RosterEntry entry = RosterEntryFromField(c.field);
        EXPECT_EQ(entry.ID, c.id) << c.field;
        EXPECT_EQ(entry.Name, c.name) << c.field;
        EXPECT_EQ(entry.PreferredFlag, c.preferred) << c.field;
    }
}

TEST(ReadRosterFields, LineByLineWithBlankLinesAsEmptyFields) {
    const std::string cutLine = std::string(RosterLineLimit - 1, 'a') + "\xC3\xA9,c\r\nb\r\n";
    struct Case {
        const char* bytes;
        std::vector<std::string> fields;
        std::vector<std::string> firstThree; // read with a limit of three fields
    };
    const Case cases[] = {
        {"", {}, {}},
        {"1000001 Anna\r\n1000002 Ben", {"1000001 Anna", "1000002 Ben"}, {"1000001 Anna", "1000002 Ben"}},
        {"a\r\n\r\n \t\r\nb\n", {"a", "", "", "b"}, {"a", "", ""}},
        {"Smith, John\r\n", {"Smith", "John"}, {"Smith", "John"}},
        {"a,\r\nb,", {"a", "", "b", ""}, {"a", "", "b"}}, // a comma closes one more field
        {"a,b,c,d,e\r\nf", {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c"}},
        {"\"Lee, Ann\"\r\n", {"Lee, Ann"}, {"Lee, Ann"}},
        {"\"Open, quote\r\nnext\r\n", {"Open, quote", "next"}, {"Open, quote", "next"}},
        {"\"Open at the end", {"Open at the end"}, {"Open at the end"}},
        // A line keeps its first RosterLineLimit bytes, cut before a character that would be split.
        {cutLine.c_str(), {std::string(RosterLineLimit - 1, 'a'), "b"}, {std::string(RosterLineLimit - 1, 'a'), "b"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ReadRosterFields(c.bytes), c.fields);
        EXPECT_EQ(ReadRosterFields(c.bytes, 3), c.firstThree);
        // The file reader, line by line, gives the same fields.
        folder.Write("roster.txt", c.bytes);
        EXPECT_EQ(ReadRosterFile(folder.File("roster.txt")), c.fields);
        EXPECT_EQ(ReadRosterFile(folder.File("roster.txt"), 3), c.firstThree);
    }
}

class Roster : public RaceTest {
protected:
    Roster() {
        StartRace(-1);
        SetMinimumLapText("1");
    }
    void Load(const std::vector<std::string>& lines) { LoadRosterLines(program, bench.folder, lines); }
    int16_t Flag(const std::string& ID) { return GetRowForTransponder(program, ID); }
    // A passing of the transponder (each passing 5 s after the one before); returns the flag it holds.
    int Pass(const std::string& ID) {
        ParseRecord(program, PassingLine(ID, std::to_string(clock_ += 5)));
        for (int f = 1; f <= FlagCount; ++f)
            if (program.FlagID[f] == ID)
                return f;
        return 0;
    }

private:
    int clock_ = 0;
};

TEST_F(Roster, PreferredFlagWhenFreeElseLowestFreeFlag) {
    Load({"1000001 Anna;3", "1000002 Ben", "1000003 Carl;14", "1000004 Dora;3", "1000005 Ed"});
    EXPECT_EQ(Pass("1000002"), 1);
    EXPECT_EQ(Pass("1000001"), 3);
    EXPECT_EQ(program.Racers.RacerPreferredFlag[3], 3);
    EXPECT_EQ(program.Racers.RacerPreferredFlag[1], 0);
    EXPECT_EQ(Pass("1000003"), 2); // flag 14 is never given by preference
    EXPECT_EQ(Pass("1000004"), 4); // its preferred flag has crossed: taken
    EXPECT_EQ(Pass("1000005"), 5);

    // Holders keep their flags for the rest of the race.
    EXPECT_EQ(Pass("1000001"), 3);
    EXPECT_EQ(race.LapCount[3], 1);
    EXPECT_EQ(Pass("1000002"), 1);

    // The names go into the racers record and, without a leading blank, into the name cells.
    frmKv40Timer& main = program.MainForm();
    EXPECT_EQ(program.Racers.RacerName[1], "Ben");
    EXPECT_EQ(main.lblName[1].Caption, "Ben");
    EXPECT_EQ(program.Racers.RacerName[3], "Anna");
    EXPECT_EQ(main.lblName[3].Caption, "Anna");
    EXPECT_EQ(program.Racers.RacerNameId[3], 3);
}

TEST_F(Roster, UnknownTransponderShowsItsIdAsName) {
    Load({"1000001 Anna"});
    EXPECT_EQ(Flag("1234567"), 1);
    EXPECT_EQ(program.Racers.RacerName[1], "1234567");
    EXPECT_EQ(program.MainForm().lblName[1].Caption, "1234567");
}

TEST_F(Roster, EmptyTransponderIdTakesTheFirstFlagWithoutATransponder) {
    program.FlagID[1] = "1000001";
    race.LapCount[1] = 3;
    ParseRecord(program, PassingLine("", "7.0"));
    EXPECT_EQ(race.LapCount[2], 0);
    EXPECT_EQ(race.RaceTimeMs[2], 7000);
    EXPECT_EQ(program.FlagID[2], "");
}

TEST_F(Roster, AllFlagsTakenGivesNone) {
    for (int f = 1; f <= FlagCount; ++f)
        race.LapCount[f] = 1;
    EXPECT_EQ(Flag("1000001"), 0);
    for (int f = 1; f <= FlagCount; ++f)
        EXPECT_TRUE(program.FlagID[f].empty());
}

TEST_F(Roster, CommasBlankLinesAndQuotesInTheFile) {
    Load({"1000004 Smith, John", "1000001 Anna", "\"1000002 Lee, Ann\"", "\"1000006 Open quote, ",
          "1000003 Bo"});
    EXPECT_EQ(GetRosterName(program, "1000004"), "Smith");
    EXPECT_EQ(GetRosterRow(program, "John"), "0"); // "John" became an entry of its own
    EXPECT_EQ(program.Roster[2].ID, "John");
    EXPECT_EQ(program.Roster[2].Name, "");
    EXPECT_EQ(GetRosterName(program, "1000002"), "Lee, Ann");
    // An unclosed quote ends with its line.
    EXPECT_EQ(GetRosterName(program, "1000006"), "Open quote, ");
    EXPECT_EQ(GetRosterName(program, "1000003"), "Bo");

    Load({"1000001 Anna", "", "1000002 Ben;2"});
    EXPECT_EQ(GetRosterName(program, "1000001"), "Anna");
    EXPECT_EQ(GetRosterName(program, "1000002"), ""); // hidden behind the blank line
    EXPECT_EQ(GetRosterRow(program, "1000002"), "0");
    EXPECT_EQ(program.Roster[3].ID, "1000002"); // but still in the table
}

// Whatever follows the 500th entry (here a line of 20 MB of commas, quotes and NUL bytes, then more
// lines) is not read: a roster file costs no more than the entries the table can hold.
TEST_F(Roster, LoadingStopsAtTheFiveHundredthEntry) {
    std::string text;
    for (int n = 1; n <= 499; ++n)
        text += std::to_string(1000000 + n) + " Racer " + std::to_string(n) + "\r\n";
    text += "1000500 Racer 500\r\n1000501 Late,";
    std::string tail(20 << 20, ',');
    for (size_t i = 0; i < tail.size(); i += 7)
        tail[i] = i % 2 ? '"' : '\0';
    text += tail + "\r\n1000502 Later\r\n";
    bench.folder.Write("Names/Racers_all.txt", text);
    const long long before = BytesReadSoFar();
    LoadRoster(program);
    const long long read = BytesReadSoFar() - before;
    EXPECT_EQ(GetRosterName(program, "1000001"), "Racer 1");
    EXPECT_EQ(GetRosterName(program, "1000500"), "Racer 500");
    EXPECT_EQ(GetRosterName(program, "1000501"), "");
    EXPECT_EQ(program.Roster[500].ID, "1000500");
    if (before >= 0) {
        EXPECT_LT(read, 1 << 20) << "bytes read of a " << text.size() << "-byte roster";
    }
}

// A damaged roster with a name of 50 MB: the reader keeps the start of that line, cut where it splits no
// character, and never holds the rest; the entries after it are read as usual, and the racer races under
// the cut name.
TEST_F(Roster, AHugeNameKeepsOnlyItsStart) {
    // The line's byte 256 is the second byte of an "\xC3\xA9": the cut steps back before it.
    const std::string start = "1000001 Dr. Alexander ";
    const std::string pattern = "Ren\xC3\xA9 Moreau-Lindqvist ";
    std::string chunk;
    while (chunk.size() < (1u << 20))
        chunk += pattern;
    const std::string line = start + chunk;
    ASSERT_EQ(line.substr(RosterLineLimit - 1, 2), "\xC3\xA9");
    {
        std::ofstream out(bench.folder.File("Names/Racers_all.txt"), std::ios::binary);
        out << start;
        for (int mb = 0; mb < 50; ++mb)
            out << chunk;
        out << "\r\n1000002 Ben;5\r\n";
    }
    const long long growth = test::PeakMemoryGrowth([&] { LoadRoster(program); });
    const std::string name = line.substr(8, RosterLineLimit - 9);
    // Sizes first: a failure should not print the 50 MB.
    ASSERT_EQ(program.Roster[1].Name.size(), name.size());
    EXPECT_EQ(program.Roster[1].Name, name);
    EXPECT_EQ(GetRosterName(program, "1000002"), "Ben");
    EXPECT_EQ(GetRosterRow(program, "1000002"), "5");
    const std::vector<std::string> editorList = ReadRosterFile(RosterPath(program));
    ASSERT_EQ(editorList.size(), 2u);
    ASSERT_EQ(editorList[0].size(), RosterLineLimit - 1);
    EXPECT_EQ(editorList, (std::vector<std::string>{line.substr(0, RosterLineLimit - 1), "1000002 Ben;5"}));
    EXPECT_EQ(Pass("1000001"), 1);
    EXPECT_EQ(program.MainForm().lblName[1].Caption, name);
    if (growth < 0)
        GTEST_SKIP() << "the peak memory of this process cannot be reset here";
    EXPECT_LT(growth, 16LL << 20) << "bytes held at the peak";
}

TEST_F(Roster, TableHoldsFiveHundredEntries) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 520; ++n)
        lines.push_back(std::to_string(1000000 + n) + " Racer " + std::to_string(n));
    Load(lines);
    EXPECT_EQ(GetRosterName(program, "1000500"), "Racer 500");
    EXPECT_EQ(GetRosterName(program, "1000501"), "");
    // A full table without an empty ID: a lookup of an unknown ID ends at the last entry.
    EXPECT_EQ(GetRosterRow(program, "9999999"), "0");
    EXPECT_EQ(GetRosterName(program, "9999999"), "");
    EXPECT_EQ(Flag("1000501"), 1);
    EXPECT_EQ(program.Racers.RacerName[1], "1000501");
}

TEST_F(Roster, ReloadForgetsDeletedEntriesAndMissingFileEmptiesTheTable) {
    Load({"1000001 Anna", "1000002 Ben"});
    ASSERT_EQ(GetRosterName(program, "1000002"), "Ben");
    Load({"1000001 Anna"});
    EXPECT_EQ(GetRosterName(program, "1000002"), "");

    std::remove(bench.folder.File("Names/Racers_all.txt").c_str());
    LoadRoster(program);
    EXPECT_EQ(GetRosterName(program, "1000001"), "");
    EXPECT_TRUE(program.Roster[1].ID.empty());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(Roster, FileNamesAreMatchedWithoutRegardToCase) {
    bench.folder.Write("Names/RACERS_ALL.TXT", "1000001 Anna\r\n");
    LoadRoster(program);
    EXPECT_EQ(GetRosterName(program, "1000001"), "Anna");
}

} // namespace
} // namespace qv::test
