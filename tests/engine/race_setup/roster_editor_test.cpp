// The roster editor and its add/edit dialog: what they write into "Racers_all.txt", and bad input.
#include "fakes.h"
#include "file_faults.h"

#include "race_control/main_form.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/roster_editor_form.h"
#include "timing_input/roster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The editor and the add/edit dialog share one file under Names. The editor reads it when it is
// loaded, Add appends to it, and Edit and Delete write it anew from the list. The lookup table in
// the program is a third copy, rebuilt when the editor is closed with OK.
class RosterEditor : public ::testing::Test {
protected:
    TestBench bench;
    Program& program = *bench.program;
    const std::string rosterFile = "Names/Racers_all.txt";

    std::string Roster() { return bench.folder.Read(rosterFile); }
    void WriteRoster(const std::string& content) { bench.folder.Write(rosterFile, content); }
    // Loading reads the roster, so WriteRoster has to come before this call; a later change to the
    // file is not seen by an open editor.
    frmKv40AddRacer& OpenEditor() {
        frmKv40AddRacer& editor = program.AddRacer();
        editor.Show();
        return editor;
    }
    // Adds through the dialog as the operator would.
    frmAddModifyID_Name& Add(const std::string& id, const std::string& name) {
        // The dialog is returned because a refused entry leaves it open. A test then has to cancel
        // it before the next Add, or it would go on with the same open dialog.
        program.AddRacer().cmdAdd_Click();
        frmAddModifyID_Name& dialog = program.AddModifyIDName();
        dialog.txtID.Text = id;
        dialog.txtName.Text = name;
        dialog.cmdOk_Click();
        return dialog;
    }
    // Adds to the selection and does not clear what was selected before. Positions count from 0.
    void Select(frmKv40AddRacer& editor, std::initializer_list<int> positions) {
        for (int p : positions)
            editor.lstRacers.SetSelected(p, true);
    }
};

TEST_F(RosterEditor, OpensOnTheFileEntriesFieldByField) {
    // The first five lines make six entries: the comma splits the Smith line and the blank after
    // it is dropped, the quotes around Ben are removed, and the blank line stays as an empty
    // entry. The semicolon is kept, since it is part of the entry and no separator.
    std::string content =
        "1000001 Anna;3\r\n\"1000002 Ben\"\r\n1000004 Smith, John\r\n\r\n1000005 J\xF6rg\r\n";
    // 520 further entries go past 500, so a fixed limit of that size would show in the count.
    for (int i = 0; i < 520; ++i)
        content += std::to_string(2000000 + i) + " R" + std::to_string(i) + "\r\n";
    WriteRoster(content);
    frmKv40AddRacer& editor = OpenEditor();
    const ListBox& list = editor.lstRacers;
    ASSERT_EQ(list.ListCount(), 6 + 520)
        << "a comma splits a line; a blank line is an empty entry; no limit of 500";
    EXPECT_EQ(list.List(0), "1000001 Anna;3");
    EXPECT_EQ(list.List(1), "1000002 Ben");
    EXPECT_EQ(list.List(2), "1000004 Smith");
    EXPECT_EQ(list.List(3), "John");
    EXPECT_EQ(list.List(4), "");
    EXPECT_EQ(list.List(5), "1000005 J\xF6rg");
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 526");
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST_F(RosterEditor, GarbageInTheFileComesBackAsEntriesWithoutHarm) {
    const char head[] = "\x00\x01\xFF,,\r\r\n\"unterminated\r\n\t \n1000001 Anna\r\n";
    // The length is passed explicitly because the data starts with a zero byte; built from the
    // pointer alone, the string would be empty. The 1 taken off is the literal's own terminator.
    std::string garbage(head, sizeof head - 1);
    // Adds every byte value once, among them the line ends, the quote and the comma that the
    // reader treats specially.
    for (int b = 0; b < 256; ++b)
        garbage += static_cast<char>(b);
    WriteRoster(garbage);
    frmKv40AddRacer& editor = OpenEditor();
    EXPECT_TRUE(bench.ui.messages.empty());
    ASSERT_GT(editor.lstRacers.ListCount(), 0);
    // Whatever the file held, the editor rewrites what it shows, one entry per line.
    Select(editor, {0});
    bench.ui.answers = {MsgResult::Yes};
    editor.cmdDelete_Click();
    // Built from the list after the deletion, so the test fixes the rule that file and list agree,
    // not how the garbage is split up.
    std::string expected;
    for (const std::string& entry : editor.lstRacers.Items())
        expected += entry + "\r\n";
    EXPECT_EQ(Roster(), expected);
    // The readable entry after the garbage survives the rewrite as a line of its own.
    EXPECT_NE(Roster().find("\r\n1000001 Anna\r\n"), std::string::npos);
}

// The list and the lookup have to split the file in the same way, or the operator would see racers
// the lookup cannot find. The test reads one awkward file through both.
TEST_F(RosterEditor, ShowsTheEntriesTheLookupFindsEvenAfterAnUnclosedQuote) {
    WriteRoster(
        "1000001 Anna\r\n\"1000002 Open, quote\r\n1000003 Ben;4\r\n1000004 Cy,\r\n\r\n1000005 Dee\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    // The quote ends with its line: the racers after it are still racers of their own.
    const std::vector<std::string> shown = editor.lstRacers.Items();
    // The open quote protects the comma on its own line but ends with that line. The comma after
    // Cy closes one empty entry and the blank line adds another, which makes seven.
    EXPECT_EQ(shown, (std::vector<std::string>{"1000001 Anna", "1000002 Open, quote", "1000003 Ben;4",
                                               "1000004 Cy", "", "", "1000005 Dee"}));
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 7");
    // OK is what builds the lookup table from the roster, so the name lookups have to come after
    // it.
    editor.cmdOk_Click();
    EXPECT_EQ(GetRosterName(program, "1000002"), "Open, quote");
    EXPECT_EQ(GetRosterName(program, "1000003"), "Ben");
    // What follows the semicolon is the racer's row and is not part of the name.
    EXPECT_EQ(GetRosterRow(program, "1000003"), "4");
    EXPECT_EQ(GetRosterName(program, "1000004"), "Cy");
    // The empty entry the comma closed ends the lookup.
    EXPECT_EQ(GetRosterName(program, "1000005"), "");
    // The table holds what the list shows, the blank line included.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(program.Roster[i + 1].ID, shown[i].substr(0, 7)) << shown[i];
}

// A blank line is an entry of the list as it is of the lookup: counted, and kept where it stands when a
// racer is deleted, so the lookup sees the same racers before and after.
TEST_F(RosterEditor, BlankLinesAreKeptAsTheLookupSeesThem) {
    // If the rewrite dropped the blank line, Ben would move in front of the point where the lookup
    // stops, and deleting Cy would suddenly make Ben known.
    WriteRoster("1000001 Anna\r\n\r\n1000002 Ben\r\n1000003 Cy\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 4");
    Select(editor, {3});
    bench.ui.answers = {MsgResult::Yes};
    editor.cmdDelete_Click();
    EXPECT_EQ(bench.ui.messages.back().text, "Delete 1000003 Cy?");
    EXPECT_EQ(Roster(), "1000001 Anna\r\n\r\n1000002 Ben\r\n");
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 3");
    editor.cmdOk_Click();
    EXPECT_EQ(GetRosterName(program, "1000001"), "Anna");
    EXPECT_EQ(GetRosterName(program, "1000002"), ""); // still behind the blank line
    EXPECT_EQ(GetRosterName(program, "1000003"), "");
}

TEST_F(RosterEditor, AMissingFileOrFolderShowsTheErrorAndAnEmptyList) {
    const struct {
        bool folder;
        const char* message;
    } cases[] = {{true, "File not found"}, {false, "Path not found"}};
    for (const auto& c : cases) {
        // The new bench comes with a Names folder but no roster in it, which gives the first
        // message. Removing the folder gives the second.
        TestBench local;
        if (!c.folder)
            fs::remove_all(local.folder.File("Names"));
        frmKv40AddRacer& editor = local.program->AddRacer();
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, c.message);
        EXPECT_EQ(editor.lstRacers.ListCount(), 0);
        // After a failed load the label stays blank and does not claim a total of 0.
        EXPECT_EQ(editor.lblQty.Caption, "");
    }
}

// An entry that a full disk cuts off part way leaves no stray part in the roster: the operator is told, the
// dialog keeps the entry, and an Add with room again writes it whole on a line of its own.
TEST_F(RosterEditor, AnAddThatDoesNotFitLeavesNoFragment) {
    fs::create_directories(bench.folder.File("Names"));
    // A small file system of its own in place of the Names folder can be filled up without
    // touching the machine's disk. Where it cannot be set up, the test is skipped and does not
    // fail.
    SmallFileSystem disk(bench.folder.File("Names"), 64 * 1024);
    if (!disk.Failure().empty())
        GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.Failure();
    // Entries up to a few bytes short of a page of the file system: the new entry needs the next page.
    std::string old;
    // A line is 11 bytes, so the loop stops at 372 lines or 4092 bytes. The cut to 4090 takes off
    // the last line end and the next statement puts it back, which leaves the last entry whole and
    // 4 bytes free in the 4096-byte page.
    for (int id = 1000001; old.size() < 4096 - 6; ++id)
        old += std::to_string(id) + " R\r\n";
    old.resize(4096 - 6);
    old += "\r\n";
    WriteRoster(old);
    // Takes the remaining room after the roster is written. The new entry needs 13 bytes: 4 fit
    // into the page in use and 9 do not, so the write fails part way.
    FillUp(bench.folder.File("Names/filler"));
    frmKv40AddRacer& editor = OpenEditor();
    const int count = editor.lstRacers.ListCount();
    editor.cmdAdd_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    dialog.txtID.Text = "1234567";
    dialog.txtName.Text = "Zed";
    bench.ui.messages.clear();
    dialog.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text,
              "File " + bench.folder.File(rosterFile) + " could not be saved: Disk full");
    EXPECT_EQ(bench.ui.messages[0].title, "File Not Saved");
    // The bytes that did fit have been taken back. Left in place, they would be read as an entry
    // of their own or run into the next one added.
    EXPECT_EQ(Roster(), old);
    EXPECT_EQ(editor.lstRacers.ListCount(), count);
    EXPECT_TRUE(dialog.Visible());

    fs::remove(bench.folder.File("Names/filler"));
    bench.ui.messages.clear();
    // The same dialog is used again without typing anything, which shows that the refused entry
    // was kept.
    dialog.cmdOk_Click();
    EXPECT_TRUE(bench.ui.messages.empty());
    EXPECT_EQ(Roster(), old + "1234567 Zed\r\n");
    EXPECT_EQ(editor.lstRacers.List(count), "1234567 Zed");
}

// Blanks around both fields are trimmed, and a four-digit ID gets 100 in front: " 1234 " becomes
// 1001234. The file keeps its old lines, the new one is added at the end, and the list and the
// count follow.
TEST_F(RosterEditor, AddAppendsTheEntryAndMakesAFourDigitIdSevenDigitsLong) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    editor.cmdAdd_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    EXPECT_EQ(dialog.Caption, "Add Racer");
    EXPECT_EQ(dialog.lblName.Caption, "Enter Name");
    EXPECT_TRUE(dialog.Visible());
    EXPECT_FALSE(dialog.ShownModal()) << "the dialog is modeless";
    dialog.txtID.Text = " 1234 ";
    dialog.txtName.Text = "  Bo Diddley ";
    dialog.cmdOk_Click();
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1001234 Bo Diddley\r\n");
    EXPECT_EQ(editor.lstRacers.List(1), "1001234 Bo Diddley");
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 2");
    EXPECT_FALSE(dialog.Loaded());
    EXPECT_TRUE(bench.ui.messages.empty());

    // Added again: the dialog opened empty.
    editor.cmdAdd_Click();
    EXPECT_EQ(program.AddModifyIDName().txtID.Text, "");
}

TEST_F(RosterEditor, IdsThatAreNotFourOrSevenDigitsAreRefusedAndNothingIsWritten) {
    WriteRoster("1000001 Anna\r\n");
    OpenEditor();
    // Several of these have the right length and would pass a test for being a number: "-123",
    // "1.23", "1e10" and "&H1F" have four characters, "+123456" and "12.3456" have seven. The
    // characters themselves have to be digits.
    for (const char* id : {"12345", "123456", "12345678", "", "abcd", "-123", "+123456", "1.23", "12.3456",
                           "1e10", "12 34", "&H1F"}) {
        SCOPED_TRACE(id);
        bench.ui.messages.clear();
        frmAddModifyID_Name& dialog = Add(id, "Name");
        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_EQ(bench.ui.messages[0].text, "ID must be 4 or 7 digits");
        EXPECT_EQ(bench.ui.messages[0].title, "ID");
        EXPECT_TRUE(dialog.Visible()) << "the dialog stays open";
        EXPECT_EQ(dialog.FocusControl, "txtID");
        // Closes the dialog so that the next round opens a new one; the refusal itself leaves it
        // open with the bad ID in it.
        dialog.cmdCancel_Click();
    }
    EXPECT_EQ(Roster(), "1000001 Anna\r\n");
}

TEST_F(RosterEditor, NameRules) {
    WriteRoster("");
    OpenEditor();
    frmAddModifyID_Name& blank = Add("1000001", "");
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Name is blank Please enter Name");
    EXPECT_EQ(bench.ui.messages[0].title, "Name");
    EXPECT_EQ(blank.FocusControl, "txtName");
    blank.cmdCancel_Click();

    // A comma would come back as two entries: refused.
    frmAddModifyID_Name& comma = Add("1000001", "Smith, John");
    ASSERT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_EQ(bench.ui.messages[1].title, "Name");
    EXPECT_TRUE(comma.Visible());
    comma.cmdCancel_Click();
    EXPECT_EQ(Roster(), "");

    // A name of blanks is accepted: the ID followed by one blank.
    Add("1000002", "   ");
    EXPECT_EQ(Roster(), "1000002 \r\n");
    EXPECT_EQ(bench.ui.messages.size(), 2u);
}

// The comparison takes ID and name together and is case-sensitive, so one ID may stand in the
// roster twice under "Anna" and "anna".
TEST_F(RosterEditor, DuplicatesAreTheWholeEntryOnly) {
    WriteRoster("1000001 Anna\r\n");
    OpenEditor();
    frmAddModifyID_Name& same = Add("1000001", "Anna");
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "1000001 Anna already exists");
    EXPECT_TRUE(same.Visible());
    same.cmdCancel_Click();
    Add("1000001", "anna");
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1000001 anna\r\n");
}

// A roster written in the older 8-bit form holds the same racers in other bytes than the UTF-8 typed now:
// an entry is a duplicate when it shows the same, and only then.
TEST_F(RosterEditor, DuplicatesAreFoundAsTheEntriesShow) {
    // Both forms have to be brought to the same characters before comparing: the single byte FC
    // and the pair C3 BC are both ü. The later rows guard the other side, where a plain letter, a
    // capital or a longer or shorter name must not count as the same.
    const struct {
        const char* held;  // in the roster file, 8-bit (Windows western) or UTF-8
        const char* typed; // the name typed, UTF-8
        bool duplicate;
    } cases[] = {
        {"1000137 M\xFC", "M\xC3\xBC", true},                                         // Mü
        {"1000137 Zo\xEB \xC5ngstr\xF6m", "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", true}, // Zoë Ångström
        {"1000137 \x80uro \x9Aoup", "\xE2\x82\xACuro \xC5\xA1oup", true}, // € and š: 0x80..0x9F
        {"1000137 M\xC3\xBC", "M\xC3\xBC", true},                         // both UTF-8
        {"1000137 M\xFC", "Mu", false},
        {"1000137 M\xFC", "M\xC3\x9C", false}, // MÜ: still case-sensitive
        {"1000137 M\xFC", "M\xC3\xBCller", false},
        {"1000137 M\xFCller", "M\xC3\xBC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestBench local;
        local.folder.Write(rosterFile, std::string(c.held) + "\r\n");
        Program& p = *local.program;
        frmKv40AddRacer& editor = p.AddRacer();
        editor.Show();
        editor.cmdAdd_Click();
        frmAddModifyID_Name& dialog = p.AddModifyIDName();
        dialog.txtID.Text = "1000137";
        dialog.txtName.Text = c.typed;
        dialog.cmdOk_Click();
        if (c.duplicate) {
            ASSERT_EQ(local.ui.messages.size(), 1u);
            // The message repeats the name as typed, not in the bytes the file holds.
            EXPECT_EQ(local.ui.messages[0].text, std::string("1000137 ") + c.typed + " already exists");
            EXPECT_TRUE(dialog.Visible());
            EXPECT_EQ(editor.lstRacers.ListCount(), 1);
            // The refusal also leaves the old line in its 8-bit form and does not convert it.
            EXPECT_EQ(local.folder.Read(rosterFile), std::string(c.held) + "\r\n") << "nothing written";
        } else {
            EXPECT_TRUE(local.ui.messages.empty());
            EXPECT_EQ(editor.lstRacers.ListCount(), 2);
        }
    }
}

// The append has to look at how the file ends. Without a line end put in first, the two racers
// would become one entry, "1000001 Anna1000002 Ben".
TEST_F(RosterEditor, AnEntryIsAppendedOnItsOwnLineAfterAFileWithoutALastLineEnd) {
    WriteRoster("1000001 Anna");
    Add("1000002", "Ben");
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1000002 Ben\r\n");
    // Removed while the editor is still loaded, so the add finds no file. The new file holds Cy
    // alone, since adding writes the new entry and not the list.
    fs::remove(bench.folder.File(rosterFile));
    Add("1000003", "Cy");
    EXPECT_EQ(Roster(), "1000003 Cy\r\n") << "a missing file is created";
}

// The entry is split into the two boxes at its blank and put together again on OK. It keeps its
// place in the list, and the whole file is then written from the list.
TEST_F(RosterEditor, EditReplacesTheEntryAndRewritesTheFile) {
    WriteRoster("1000001 Anna\r\n1000002 Ben\r\n1000003 Cy\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Select(editor, {1});
    editor.cmdEdit_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    EXPECT_EQ(dialog.Caption, "Edit Racer");
    EXPECT_EQ(dialog.lblID.Caption, "Edit Transponder ID");
    EXPECT_EQ(dialog.lblName.Caption, "Edit Racer's Name");
    EXPECT_EQ(dialog.txtID.Text, "1000002");
    EXPECT_EQ(dialog.txtName.Text, "Ben");
    // Edit clears the selection, so a Delete given while the dialog is open does not hit the entry
    // being edited unless it is selected again.
    EXPECT_FALSE(editor.lstRacers.Selected(1));
    dialog.txtName.Text = "Ben Hur";
    dialog.cmdOk_Click();
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1000002 Ben Hur\r\n1000003 Cy\r\n");
    EXPECT_FALSE(dialog.Loaded());
}

TEST_F(RosterEditor, EditNeedsExactlyOneSelection) {
    // None of these lists has a selection. A list with a single racer is included because it is
    // not taken as chosen by itself.
    for (const char* content : {"", "1000001 Anna\r\n", "1000001 Anna\r\n1000002 Ben\r\n"}) {
        TestBench local;
        local.folder.Write("Names/Racers_all.txt", content);
        frmKv40AddRacer& editor = local.program->AddRacer();
        editor.cmdEdit_Click();
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, "Select name from list to edit");
        EXPECT_EQ(local.ui.messages[0].title, "Edit");
        EXPECT_FALSE(local.program->AddModifyIDNameObject().Visible());
    }
    WriteRoster("1000001 Anna\r\n1000002 Ben\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Select(editor, {0, 1});
    editor.cmdEdit_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Select only one name from the list to edit");
}

TEST_F(RosterEditor, EditOfAnEntryWithoutABlankFillsOneBox) {
    WriteRoster("1000009\r\nJohn\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    // Touching the dialog loads it before Edit does, so the text set here shows whether Edit
    // writes to the name box. An entry of digits fills the ID box and leaves this one as it was.
    program.AddModifyIDName().txtName.Text = "kept";
    Select(editor, {0});
    editor.cmdEdit_Click();
    EXPECT_EQ(program.AddModifyIDName().txtID.Text, "1000009");
    EXPECT_EQ(program.AddModifyIDName().txtName.Text, "kept");
    // Cancel unloads the dialog, so the second edit starts with empty boxes. "John" goes into the
    // name box, and the ID box stays empty.
    program.AddModifyIDName().cmdCancel_Click();
    Select(editor, {1});
    editor.cmdEdit_Click();
    EXPECT_EQ(program.AddModifyIDName().txtName.Text, "John");
    EXPECT_EQ(program.AddModifyIDName().txtID.Text, "");
}

// Cy is at position 2 when Edit opens and at position 1 when OK is pressed. A position remembered
// from the start would point past the end of the two entries left, so the edit has to keep track
// of the entry itself.
TEST_F(RosterEditor, AnEditFollowsItsEntryWhenTheListChangesMeanwhile) {
    WriteRoster("1000001 Anna\r\n1000002 Ben\r\n1000003 Cy\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Select(editor, {2});
    editor.cmdEdit_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    dialog.txtName.Text = "Cyrus";

    // The first entry is deleted while the dialog is open: the edited one moved up.
    Select(editor, {0});
    bench.ui.answers = {MsgResult::Yes};
    editor.cmdDelete_Click();
    dialog.cmdOk_Click();
    EXPECT_EQ(Roster(), "1000002 Ben\r\n1000003 Cyrus\r\n");
}

TEST_F(RosterEditor, AnEditWhoseEntryIsGoneReplacesNothing) {
    WriteRoster("1000001 Anna\r\n1000002 Ben\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Select(editor, {1});
    editor.cmdEdit_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    // Edit cleared the selection, so Ben has to be selected again before Delete can take him out
    // from under the open dialog.
    Select(editor, {1});
    bench.ui.answers = {MsgResult::Yes};
    editor.cmdDelete_Click();
    ASSERT_EQ(Roster(), "1000001 Anna\r\n");
    bench.ui.messages.clear();
    dialog.txtName.Text = "Benny";
    dialog.cmdOk_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    // Adding the entry at the end or replacing a neighbour would both change the roster in a way
    // the operator did not ask for. The dialog stays open, so the typed text is not lost.
    EXPECT_EQ(bench.ui.messages[0].text, "The racer being edited is no longer in the list");
    EXPECT_EQ(Roster(), "1000001 Anna\r\n");
    EXPECT_EQ(editor.lstRacers.Items(), std::vector<std::string>{"1000001 Anna"});
    EXPECT_TRUE(dialog.Visible());
}

// Deleting Ben moves Cy from position 2 to 1. The loop over the selection has to look at position
// 1 again; going straight on to 2 would pass over Cy and look at Di.
TEST_F(RosterEditor, DeleteAsksForEachSelectedEntryAndWritesEachYesAtOnce) {
    WriteRoster("1000001 Anna\r\n1000002 Ben\r\n1000003 Cy\r\n1000004 Di\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Select(editor, {1, 2});
    bench.ui.answers = {MsgResult::Yes, MsgResult::No};
    editor.cmdDelete_Click();
    ASSERT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_EQ(bench.ui.messages[0].text, "Delete 1000002 Ben?");
    EXPECT_EQ(bench.ui.messages[0].title, "Delete Racer");
    EXPECT_EQ(bench.ui.messages[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(bench.ui.messages[1].text, "Delete 1000003 Cy?") << "the entry that moved up is asked about";
    // The Yes is carried out although the question after it was answered No; Cy and the unselected
    // Di stay.
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1000003 Cy\r\n1000004 Di\r\n");
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 3");

    bench.ui.messages.clear();
    // The No left Cy selected, now at position 1. This has to be undone to reach the case with no
    // selection.
    editor.lstRacers.SetSelected(1, false);
    editor.cmdDelete_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Select name from list to delete");
    EXPECT_EQ(bench.ui.messages[0].title, "Delete");
}

// The chosen file replaces both the list and the roster file, and nothing of the old roster is
// merged in. Its comma splits a line, so three entries are written back on three lines of their
// own.
TEST_F(RosterEditor, LoadNamesReplacesTheRosterByTheChosenFile) {
    WriteRoster("1000001 Anna\r\n");
    bench.folder.Write("Data/club.txt", "2000001 Zed\r\n2000002 Yul,2000003 Xi\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    program.cDlg1.InitDir = "left by an earlier user";
    bench.ui.openAnswers = {bench.folder.File("Data/club.txt")};
    editor.cmdLoadNames_Click();
    ASSERT_EQ(bench.ui.openDialogs.size(), 1u);
    EXPECT_EQ(bench.ui.openDialogs[0].DialogTitle, "Select File to Load Names");
    EXPECT_EQ(bench.ui.openDialogs[0].Filter, "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat");
    // The dialog control is shared by the program, and this command leaves the start folder as it
    // finds it.
    EXPECT_EQ(bench.ui.openDialogs[0].InitDir, "left by an earlier user");
    EXPECT_EQ(editor.lstRacers.ListCount(), 3);
    EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 3");
    EXPECT_EQ(Roster(), "2000001 Zed\r\n2000002 Yul\r\n2000003 Xi\r\n");
    EXPECT_TRUE(bench.ui.messages.empty());

    bench.folder.Write("Data/empty.txt", "");
    bench.ui.openAnswers = {bench.folder.File("Data/empty.txt")};
    editor.cmdLoadNames_Click();
    // An empty file is a valid choice: it clears the list and empties the roster without a
    // message.
    EXPECT_EQ(editor.lstRacers.ListCount(), 0);
    EXPECT_EQ(Roster(), "");
}

// Files a club's roster never comes near: 200 MB (most of it a hole in the file), one byte beyond 1 MB,
// and 10,001 entries in little room.
struct OversizedRoster {
    // Names the case in the test's trace.
    const char* what;
    // Creates the file at the given path, replacing what is there.
    std::function<void(const std::string& path)> make;
};

// The three files cross the bounds in different ways, so that the size limit and the entry limit
// are each tested without help from the other. The lambdas keep their own copy of the line
// builder, because they are called after this function has returned.
std::vector<OversizedRoster> OversizedRosters() {
    const auto lines = [](const std::string& line, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += line;
        return text;
    };
    return {
        {"200 MB",
         [lines](const std::string& path) {
             // The stream is a temporary and closes at the end of this statement, so the 14000
             // bytes are in the file before it is resized. The growth to 200 MB reads back as zero
             // bytes.
             std::ofstream(path, std::ios::binary) << lines("1000001 Anna\r\n", 1000);
             fs::resize_file(path, 200u << 20);
         }},
        {"1 MB and a byte",
         [lines](const std::string& path) {
             // 8192 lines of 128 bytes are exactly 1,048,576 bytes, and the "b" is the one byte
             // too many. With 8193 entries the file stays below the entry limit.
             std::ofstream(path, std::ios::binary) << lines(std::string(126, 'a') + "\r\n", 8192) << "b";
         }},
        {"10,001 entries",
         [lines](const std::string& path) {
             // 10,001 lines of 11 bytes come to about 110 KB, far below 1 MB, so the number of
             // entries alone causes the refusal.
             std::ofstream(path, std::ios::binary) << lines("1000001 A\r\n", 10001);
         }},
    };
}

// The first 2 MB of a file, which hold every byte of these that is no hole.
std::string Start(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(2 << 20, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file ends the read early, and the buffer is cut to what was really read. Otherwise
    // trailing zeros would be taken for content.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The same text is expected from the editor's load and from Load Names; the path is the one part
// that differs.
std::string TooLarge(const std::string& path) {
    return "The file " + path + " is larger than a roster may be (1 MB or 10000 racers) and was not read.";
}

// A roster file beyond any club's roster is refused with a box that names it, after reading no more of it
// than the bound: the editor comes up empty and the file stays as it was.
TEST_F(RosterEditor, ARosterFileBeyondTheBoundIsRefusedWithABoxNamingIt) {
    for (const OversizedRoster& r : OversizedRosters()) {
        SCOPED_TRACE(r.what);
        TestBench local;
        const std::string path = local.folder.File(rosterFile);
        r.make(path);
        // Contents, size and time are taken before the editor is loaded, and the byte counter
        // after them, so the test's own reading does not count as the editor's.
        const std::string start = Start(path);
        const auto size = fs::file_size(path);
        const auto written = fs::last_write_time(path);
        const long long before = BytesReadSoFar();

        frmKv40AddRacer& editor = local.program->AddRacer();

        // Taken right after the load, before the checks below read the file again.
        const long long read = BytesReadSoFar() - before;
        ASSERT_EQ(local.ui.messages.size(), 1u);
        EXPECT_EQ(local.ui.messages[0].text, TooLarge(path));
        EXPECT_EQ(local.ui.messages[0].title, "Quorvel690");
        EXPECT_EQ(local.ui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(editor.lstRacers.ListCount(), 0);
        EXPECT_EQ(editor.lblQty.Caption, "");
        EXPECT_EQ(fs::file_size(path), size);
        EXPECT_EQ(fs::last_write_time(path), written);
        EXPECT_EQ(Start(path), start);
        // A negative counter means that no figure is available, and the check is left out. 4 MB
        // leaves room for other reads during the load and is still far below the 200 MB of the
        // largest file.
        if (before >= 0) {
            EXPECT_LT(read, 4 << 20) << "bytes read";
        }
    }
}

// Up to the bound a roster opens whole: 1 MB exactly, and 10,000 entries.
TEST_F(RosterEditor, ARosterFileUpToTheBoundOpensWhole) {
    // The first roster is 8192 x 128 bytes, which is 1 MB to the byte; the second has 10,000
    // entries. Together with the refused files this pins down both limits as the last value still
    // allowed.
    const struct {
        std::string line;
        int count;
    } rosters[] = {{std::string(126, 'a') + "\r\n", 8192}, {"1000001 A\r\n", 10000}};
    for (const auto& r : rosters) {
        std::string text;
        for (int i = 0; i < r.count; ++i)
            text += r.line;
        TestBench local;
        local.folder.Write(rosterFile, text);
        frmKv40AddRacer& editor = local.program->AddRacer();
        EXPECT_TRUE(local.ui.messages.empty());
        EXPECT_EQ(editor.lstRacers.ListCount(), r.count);
    }
}

// After the editor refused the roster, its list is not the file: Add still appends to the file, but Delete
// and Edit, which rewrite the whole file from the list, would drop every racer the list never held. They
// are refused with a box until Load Names replaces the roster on purpose.
TEST_F(RosterEditor, AfterARefusedRosterNoCommandRewritesItFromTheList) {
    for (const OversizedRoster& r : OversizedRosters()) {
        SCOPED_TRACE(r.what);
        TestBench local;
        Program& p = *local.program;
        const std::string path = local.folder.File(rosterFile);
        r.make(path);
        const std::string start = Start(path);
        const auto size = fs::file_size(path);
        frmKv40AddRacer& editor = p.AddRacer();
        editor.Show();

        // Adding is still allowed, because it writes at the end of the file and does not need the
        // list to be complete. Afterwards the list holds Zoe alone while the file holds thousands
        // of racers.
        p.AddRacer().cmdAdd_Click();
        frmAddModifyID_Name& dialog = p.AddModifyIDName();
        dialog.txtID.Text = "1000077";
        dialog.txtName.Text = "Zoe";
        dialog.cmdOk_Click();
        ASSERT_EQ(editor.lstRacers.Items(), std::vector<std::string>{"1000077 Zoe"});
        const std::string appended = "\r\n1000077 Zoe\r\n";
        // A line end goes in front of the entry when the file does not end with one. The 10,001
        // entries do, so they grow by 13 bytes; the other two end in a zero byte or in "b" and
        // grow by 15.
        const auto grown = size + (start.back() == '\n' ? appended.size() - 2 : appended.size());
        ASSERT_EQ(fs::file_size(path), grown) << "Add appends";

        local.ui.messages.clear();
        local.ui.answers = {MsgResult::Yes};
        editor.lstRacers.SetSelected(0, true);
        editor.cmdDelete_Click();
        // A rewrite from the list would shrink the file to a few bytes, so the size alone is
        // enough to show it.
        EXPECT_EQ(fs::file_size(path), grown) << "Delete rewrote the roster";
        ASSERT_EQ(editor.lstRacers.ListCount(), 1) << "the refused deletion keeps its entry";
        editor.lstRacers.SetSelected(0, false);
        editor.lstRacers.SetSelected(0, true);
        editor.cmdEdit_Click();
        dialog.txtName.Text = "Zoe B";
        // The edit is refused at OK or before, and in both cases the list has to keep "Zoe":
        // showing "Zoe B" would claim a change the file does not have.
        dialog.cmdOk_Click();

        EXPECT_EQ(fs::file_size(path), grown) << "Edit rewrote the roster";
        // The added entry lies behind the old content, so the comparison is limited to the length
        // of the old start.
        EXPECT_EQ(Start(path).substr(0, start.size()), start);
        EXPECT_EQ(editor.lstRacers.Items(), std::vector<std::string>{"1000077 Zoe"});
        const std::string refused = "The file " + path +
                                    " was not read, so it is not written anew from the list. Load Names From "
                                    "file replaces it.";
        // Counted by text and not by position in the list of messages, so other boxes shown along
        // the way do not upset the check.
        int refusals = 0;
        for (const auto& m : local.ui.messages)
            refusals += m.text == refused ? 1 : 0;
        EXPECT_EQ(refusals, 2) << "Delete and Edit each say why";

        // Load Names replaces the roster on purpose; from then on the list is the file again.
        local.folder.Write("Data/club.txt", "1000001 Anna\r\n1000002 Ben\r\n");
        local.ui.openAnswers = {local.folder.File("Data/club.txt")};
        // The list and the file now hold the same two racers, which lifts the block; the deletion
        // that follows is written to the file again.
        editor.cmdLoadNames_Click();
        EXPECT_EQ(local.folder.Read(rosterFile), "1000001 Anna\r\n1000002 Ben\r\n");
        local.ui.answers = {MsgResult::Yes};
        editor.lstRacers.SetSelected(0, true);
        editor.cmdDelete_Click();
        EXPECT_EQ(local.folder.Read(rosterFile), "1000002 Ben\r\n");
    }
}

// Load Names From file refuses such a file the same way: the box names it, and the list and the roster
// file stay as they were.
TEST_F(RosterEditor, LoadNamesRefusesAFileBeyondTheBound) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    // The rounds share one editor and one roster, and a refusal in one must leave both fit for the
    // next. The size check has to come before the list is cleared, or Anna would be gone.
    for (const OversizedRoster& r : OversizedRosters()) {
        SCOPED_TRACE(r.what);
        const std::string chosen = bench.folder.File("Data/club.txt");
        r.make(chosen);
        bench.ui.messages.clear();
        bench.ui.openAnswers = {chosen};

        editor.cmdLoadNames_Click();

        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_EQ(bench.ui.messages[0].text, TooLarge(chosen));
        EXPECT_EQ(bench.ui.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(editor.lstRacers.Items(), std::vector<std::string>{"1000001 Anna"});
        EXPECT_EQ(editor.lblQty.Caption, "Total number of Racers: 1");
        EXPECT_EQ(Roster(), "1000001 Anna\r\n");
    }
}

TEST_F(RosterEditor, LoadNamesStopsOnACancelOrAMissingFile) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    bench.ui.openAnswers = {std::nullopt};
    editor.cmdLoadNames_Click();
    EXPECT_EQ(program.cDlg1.FileName, "");
    // The settings dialog's colour picker left the shared control reporting a cancel as an error.
    program.cDlg1.CancelError = true;
    bench.ui.openAnswers = {std::nullopt};
    editor.cmdLoadNames_Click();
    EXPECT_TRUE(bench.ui.messages.empty());
    program.cDlg1.CancelError = false;

    // Two answers for the two calls below: a missing file in an existing folder, and a network
    // path that cannot be reached. Both give the same message, and the roster stays as it was.
    bench.ui.openAnswers = {bench.folder.File("Data/none.txt"), std::string("\\\\server\\share\\x.txt")};
    editor.cmdLoadNames_Click();
    editor.cmdLoadNames_Click();
    ASSERT_EQ(bench.ui.messages.size(), 2u);
    EXPECT_EQ(bench.ui.messages[0].text, "File does not exist");
    EXPECT_EQ(bench.ui.messages[0].title, "Quorvel690");
    EXPECT_EQ(bench.ui.messages[1].text, "File does not exist");
    EXPECT_EQ(Roster(), "1000001 Anna\r\n");
    EXPECT_EQ(editor.lstRacers.ListCount(), 1);
}

TEST_F(RosterEditor, WritesThatFailAreReportedAndNothingPassesForSaved) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    // The Names folder disappears, then a file stands where it was.
    fs::remove_all(bench.folder.File("Names"));
    // The second round puts a plain file under the folder's name, and the message has to be the
    // same as for a missing folder.
    for (bool fileInItsPlace : {false, true}) {
        SCOPED_TRACE(fileInItsPlace);
        if (fileInItsPlace)
            bench.folder.Write("Names", "not a folder");
        bench.ui.messages.clear();
        frmAddModifyID_Name& dialog = Add("1000002", "Ben");
        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_EQ(bench.ui.messages[0].text,
                  "File " + bench.folder.File(rosterFile) + " could not be saved: Path not found");
        EXPECT_TRUE(dialog.Visible()) << "the dialog stays open";
        EXPECT_EQ(editor.lstRacers.ListCount(), 1) << "the list is not told of an entry that was not saved";
        dialog.cmdCancel_Click();

        // An edit that cannot be written leaves the list as the file was.
        bench.ui.messages.clear();
        Select(editor, {0});
        editor.cmdEdit_Click();
        program.AddModifyIDName().txtName.Text = "Annabel";
        program.AddModifyIDName().cmdOk_Click();
        // The list is compared after the failure because a rewrite works from the list: the new
        // name must not stay there once the write has failed.
        ASSERT_EQ(bench.ui.messages.size(), 1u);
        EXPECT_EQ(editor.lstRacers.List(0), "1000001 Anna");
        program.AddModifyIDName().cmdCancel_Click();

        bench.ui.messages.clear();
        Select(editor, {0});
        bench.ui.answers = {MsgResult::Yes};
        editor.cmdDelete_Click();
        // The entry leaves the list only when the file has been written, so after the Yes the
        // second box reports the failure and Anna is still shown.
        EXPECT_EQ(bench.ui.messages.size(), 2u) << "the question, then the failure";
        EXPECT_EQ(editor.lstRacers.ListCount(), 1) << "an entry whose deletion was not saved stays listed";
        // The failed deletion leaves the entry selected. It is cleared so that the second round
        // starts like the first.
        editor.lstRacers.SetSelected(0, false);
    }
}

TEST_F(RosterEditor, LoadNamesThatCannotBeSavedIsReported) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    bench.folder.Write("Data/club.txt", "2000001 Zed\r\n");
    // The file to load is still readable, as it lies under Data; it is the saving into the roster
    // that fails.
    fs::remove_all(bench.folder.File("Names"));
    bench.ui.openAnswers = {bench.folder.File("Data/club.txt")};
    editor.cmdLoadNames_Click();
    ASSERT_EQ(bench.ui.messages.size(), 1u);
    EXPECT_EQ(bench.ui.messages[0].text, "Path not found");
}

TEST_F(RosterEditor, OkRebuildsTheLookupTableAndCloses) {
    WriteRoster("1000001 Anna;3\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    Add("1000002", "Ben");
    // Adding changes the file and the list at once, but a lookup made while the editor is open
    // still works with the old table.
    EXPECT_EQ(program.Roster[2].ID, "") << "the lookup table changes only at OK";
    editor.cmdOk_Click();
    EXPECT_EQ(program.Roster[1].ID, "1000001");
    // The number behind the semicolon in the file is the racer's preferred flag.
    EXPECT_EQ(program.Roster[1].PreferredFlag, 3);
    EXPECT_EQ(program.Roster[2].Name, "Ben");
    EXPECT_FALSE(editor.Loaded());
    EXPECT_EQ(bench.ui.pointer_, MousePointer::Default);
}

// The dialog is modeless, so it can outlive the editor that opened it. Its OK asks for the
// editor's list, which loads the editor again without showing it; the new racer has to appear
// there once and not twice.
TEST_F(RosterEditor, TheDialogWritesAlsoAfterTheEditorWasClosed) {
    WriteRoster("1000001 Anna\r\n");
    frmKv40AddRacer& editor = OpenEditor();
    editor.cmdAdd_Click();
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    editor.cmdOk_Click();
    ASSERT_FALSE(editor.Loaded());
    dialog.txtID.Text = "1000002";
    dialog.txtName.Text = "Ben";
    dialog.cmdOk_Click();
    EXPECT_EQ(Roster(), "1000001 Anna\r\n1000002 Ben\r\n");
    EXPECT_TRUE(editor.Loaded()) << "loaded again, hidden, from the file";
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(editor.lstRacers.ListCount(), 2);
}

TEST_F(RosterEditor, TheColourSwatchUsesTheSharedColourPickerOnlyBetweenRaces) {
    frmAddModifyID_Name& dialog = program.AddModifyIDName();
    frmKv40Timer& main = program.MainForm();
    // The caption of the start button is what tells the swatch whether a race is running: "Start"
    // allows the picker, "Abort" blocks it.
    main.cmdStart.Caption = "Start";
    dialog.lblIDColor.BackColor = 0x111111;
    // A cancel reaches the handler as an error here, and it still has to pass without a message
    // and keep the old colour.
    program.cDlg1.CancelError = true;
    bench.ui.colorAnswers = {std::nullopt, 0x00FFFF};
    dialog.lblIDColor_Click();
    EXPECT_EQ(dialog.lblIDColor.BackColor, 0x111111) << "a cancel keeps the old colour";
    dialog.lblIDColor_Click();
    EXPECT_EQ(dialog.lblIDColor.BackColor, 0x00FFFF);
    main.cmdStart.Caption = "Abort";
    dialog.lblIDColor_Click();
    EXPECT_EQ(dialog.lblIDColor.ToolTipText, "Changing color is not available during race");
    // The third click opened no picker. Its reason appears as a tool tip and not as a box, so a
    // running race is not interrupted.
    EXPECT_EQ(bench.ui.colorDialogs.size(), 2u);
    EXPECT_TRUE(bench.ui.messages.empty());
}

} // namespace
} // namespace qv::test
