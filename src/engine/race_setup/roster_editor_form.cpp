/*
 * Shows the roster file as a list and writes the whole file anew after a confirmed deletion and
 * after names are loaded from another file. Adding and editing share one dialog: this form sets
 * its captions, remembers the entry under edit, and EditTarget finds that entry again later.
 * SaveList is the gate to the file, and RosterUnread closes it when an existing roster could not
 * be read. OK saves nothing itself.
 */
#include "race_setup/roster_editor_form.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "program/program.h"
#include "race_control/records.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/roster_file.h"
#include "race_setup/text_rules.h"
#include "timing_input/roster.h"

namespace qv {

namespace {

const char* const kQty = "Total number of Racers: ";

} // namespace

frmKv40AddRacer::frmKv40AddRacer(Program& program) : Form(program, "  KestriLon - Racers") {}

void frmKv40AddRacer::InitDesign() {
    Caption = "  KestriLon - Racers";
    lstRacers = ListBox{};
    lblQty = Label{};
    lblQty.BackColor = kLightGrey;
    cmdAdd = CommandButton{"&Add", true, true, "Add new racer"};
    cmdEdit = CommandButton{"&Edit", true, true, "Select racer from list to edit"};
    cmdDelete = CommandButton{"&Delete", true, true, "Select racer from list to delete"};
    cmdLoadNames =
        CommandButton{"&Load Names From file", true, true, "Select file to load names into list box "};
    cmdOk = CommandButton{"&OK", true, true, {}};
    Picture1 = ImageBox{};
}

void frmKv40AddRacer::Form_Load() {
    // Cleared first, so that a refusal left by an earlier load does not outlast a successful read.
    RosterUnread = false;
    try {
        lstRacers.Clear();
        for (const std::string& entry : ReadRosterEntries(RosterPath(program_)))
            lstRacers.AddItem(entry);
        ShowCount();
    } catch (const RosterTooLarge& e) {
        // This handler has to stand before the one for std::exception, from which RosterTooLarge
        // descends. The count is emptied as well, since a shown 0 would pass for an empty roster.
        lstRacers.Clear();
        lblQty.Caption.clear();
        RosterUnread = true;
        program_.MsgBox(e.what(), MsgButtons::OK, MsgIcon::Exclamation);
    } catch (const std::exception& e) {
        lstRacers.Clear();
        lblQty.Caption.clear();
        // A missing roster holds nothing to lose: the first Add makes it, and the list is the file again.
        SkipOnError([&] { RosterUnread = EntryExists(RosterPath(program_)); });
        program_.MsgBox(e.what());
    }
}

void frmKv40AddRacer::ShowCount() {
    lblQty.Caption = kQty + std::to_string(lstRacers.ListCount());
}

void frmKv40AddRacer::SaveList() {
    SaveList(lstRacers.Items());
}

void frmKv40AddRacer::SaveList(const std::vector<std::string>& entries) {
    // Both overloads pass through this check, and it throws before the write, so the file stays as
    // it is.
    if (RosterUnread)
        throw EngineError(0,
                          "The file " + RosterPath(program_) +
                              " was not read, so it is not written anew from the list. Load Names From file "
                              "replaces it.");
    WriteRosterFile(program_, entries);
}

int frmKv40AddRacer::EditTarget() const {
    // The old position is tried first, so that of two equal entries the one picked is returned.
    // Example: "17 Red" was picked at position 4 and entry 1 is then deleted; position 4 now holds
    // another text, and the search finds "17 Red" at 3.
    if (EditIndex >= 0 && EditIndex < lstRacers.ListCount() && lstRacers.List(EditIndex) == EditEntry)
        return EditIndex;
    for (int i = 0; i < lstRacers.ListCount(); ++i) {
        if (lstRacers.List(i) == EditEntry)
            return i;
    }
    return -1;
}

void frmKv40AddRacer::cmdAdd_Click() {
    try {
        frmAddModifyID_Name& dialog = program_.AddModifyIDName();
        // AddMode() compares the caption with exactly this text, so changing it here alone would
        // make the dialog report that it is not adding.
        dialog.Caption = "Add Racer";
        dialog.lblID.Caption = "Enter Transponder ID";
        dialog.lblName.Caption = "Enter Name";
        dialog.Changed();
        dialog.Show();
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

void frmKv40AddRacer::cmdEdit_Click() {
    try {
        if (lstRacers.SelCount() > 1) {
            program_.MsgBox("Select only one name from the list to edit", MsgButtons::OK,
                            MsgIcon::Information, "Edit");
            return;
        }
        // At most one entry is selected by now, so the first hit is the only one.
        int found = -1;
        for (int i = 0; i < lstRacers.ListCount() && found < 0; ++i) {
            if (lstRacers.Selected(i))
                found = i;
        }
        if (found < 0) {
            program_.MsgBox("Select name from list to edit", MsgButtons::OK, MsgIcon::Information, "Edit");
            return;
        }
        EditIndex = static_cast<int16_t>(found);
        EditEntry = lstRacers.List(found);
        frmAddModifyID_Name& dialog = program_.AddModifyIDName();
        dialog.Caption = "Edit Racer";
        dialog.lblName.Caption = "Edit Racer's Name";
        dialog.lblID.Caption = "Edit Transponder ID";
        // The ID ends at the first blank and the rest is the name, further blanks included: "1234
        // Red Car" gives "1234" and "Red Car". Without a blank, a numeric entry such as "1234"
        // fills the ID box and any other entry the name box.
        const size_t blank = EditEntry.find(' ');
        if (blank != std::string::npos) {
            dialog.txtID.Text = EditEntry.substr(0, blank);
            dialog.txtName.Text = EditEntry.substr(blank + 1);
        } else if (IsNumeric(EditEntry)) {
            dialog.txtID.Text = EditEntry;
        } else {
            dialog.txtName.Text = EditEntry;
        }
        lstRacers.SetSelected(found, false);
        Changed();
        dialog.Changed();
        dialog.Show();
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

void frmKv40AddRacer::cmdDelete_Click() {
    try {
        if (lstRacers.SelCount() == 0) {
            program_.MsgBox("Select name from list to delete", MsgButtons::OK, MsgIcon::Information,
                            "Delete");
            return;
        }
        // Each confirmed deletion is written at once: a later No does not undo an earlier Yes.
        int i = 0;
        // The index moves on only past entries that stay. After a removal the next entry slides
        // into position i: with 2 and 3 selected and 2 deleted, the old 3 is now at 2 and is asked
        // about next.
        while (i < lstRacers.ListCount()) {
            if (!lstRacers.Selected(i)) {
                ++i;
                continue;
            }
            const MsgResult answer =
                program_.MsgBox("Delete " + lstRacers.List(i) + "?", MsgButtons::YesNoDefaultNo,
                                MsgIcon::Question, "Delete Racer");
            if (answer != MsgResult::Yes) {
                ++i;
                continue;
            }
            // Written first: a deletion that could not be saved stays in the list, as in the file.
            std::vector<std::string> rest = lstRacers.Items();
            rest.erase(rest.begin() + i);
            // A throw here leaves the loop, so the entries still selected further down are not
            // asked about.
            SaveList(rest);
            lstRacers.RemoveItem(i);
            ShowCount();
            Changed();
        }
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
    Changed();
}

void frmKv40AddRacer::cmdLoadNames_Click() {
    // Filled completely before the list is touched, so an empty file name, a missing file or a
    // failed read leaves the list and the roster as they were.
    std::vector<std::string> entries;
    try {
        CommonDialog& dialog = program_.cDlg1;
        dialog.DialogTitle = "Select File to Load Names";
        dialog.Filter = "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat";
        dialog.ShowOpen(program_.ui());
        const std::string name = TrimBlanks(dialog.FileName);
        if (name.empty())
            return;
        if (FileStatus(program_, name) == -1) {
            program_.MsgBox("File does not exist", MsgButtons::OK, MsgIcon::Information);
            return;
        }
        entries = ReadRosterEntries(ResolvePath(name));
    } catch (const RosterTooLarge& e) {
        // Not an error of the file but a file that is no roster: the operator is told which, and the
        // roster stays as it was.
        program_.MsgBox(e.what(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    } catch (const std::exception&) {
        return;
    }
    lstRacers.Clear();
    for (const std::string& entry : entries)
        lstRacers.AddItem(entry);
    ShowCount();
    Changed();
    try {
        // Replacing the roster is what this command is for, also of one the editor could not read.
        const bool unread = RosterUnread;
        // SaveList refuses while the flag is set, so it is cleared first. If the write fails the
        // old value comes back, and a roster that was unread still cannot be overwritten by a
        // later Delete.
        RosterUnread = false;
        try {
            SaveList();
        } catch (...) {
            RosterUnread = unread;
            throw;
        }
    } catch (const std::exception& e) {
        // The list now differs from the roster file: that must not pass for a loaded roster.
        program_.MsgBox(e.what());
        return;
    }
    Show();
}

void frmKv40AddRacer::cmdOk_Click() {
    Ui& ui = program_.ui();
    ui.SetMousePointer(MousePointer::Hourglass);
    // Deletions and loaded names are already in the file by now. A standard exception from
    // LoadRoster is dropped, so the pointer is still reset and the form still unloads.
    try {
        LoadRoster(program_);
    } catch (const std::exception&) {
    }
    ui.SetMousePointer(MousePointer::Default);
    Unload();
}

void frmKv40AddRacer::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
