/*
 * Takes a racer's transponder ID and name from a small dialog and stores them as one roster entry,
 * the ID, a space and the name. OK checks the two texts, then either adds the entry to the roster
 * file and the editor's list or replaces the entry being edited. The list belongs to the roster
 * editor window, so both paths end by refreshing that window before this one unloads. A failed
 * check or write leaves the dialog open with its texts.
 */
#include "race_setup/add_modify_form.h"

#include "program/program.h"
#include "race_control/main_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/roster_file.h"
#include "race_setup/text_rules.h"

namespace qv {

frmAddModifyID_Name::frmAddModifyID_Name(Program& program) : Form(program, "Add Racer") {}

// Each control is replaced by a new object, so typed text, a picked colour or a pending focus
// request does not survive a reset.
void frmAddModifyID_Name::InitDesign() {
    Caption = "Add Racer";
    lblID = Label{};
    lblID.Caption = "Enter Transponder ID";
    lblID.BackColor = kLightGrey;
    lblName = Label{};
    lblName.Caption = "Enter Name and or Car#";
    lblName.BackColor = kLightGrey;
    lblSelectColor = Label{};
    lblSelectColor.Caption = "Select Color";
    lblSelectColor.BackColor = kLightGrey;
    lblIDColor = Label{};
    lblIDColor.BackColor = kWhite;
    txtID = TextBox{};
    txtID.ToolTipText = "Enter 4 or 7 Digit Number";
    txtName = TextBox{};
    txtName.ToolTipText = "Name or Car# ";
    cmdOk = CommandButton{"&OK", true, true, {}};
    cmdCancel = CommandButton{"&Cancel", true, true, {}};
    FocusControl.clear();
}

void frmAddModifyID_Name::cmdOk_Click() {
    try {
        // Transponder IDs are 7 digits; a sign, a decimal point or an exponent would make an entry that no
        // passing can ever match.
        std::string id = TrimBlanks(txtID.Text);
        // Four digits are a short form: "1234" becomes "1001234", which is also written back to
        // the box and then passes the seven-digit check below.
        if (AllDigits(id) && id.size() == 4) {
            txtID.Text = "100" + id;
            id = txtID.Text;
            Changed();
        }
        if (!AllDigits(id) || id.size() != 7) {
            program_.MsgBox("ID must be 4 or 7 digits", MsgButtons::OK, MsgIcon::Information, "ID");
            FocusControl = "txtID";
            Changed();
            return;
        }
        if (txtName.Text.empty()) {
            program_.MsgBox("Name is blank Please enter Name", MsgButtons::OK, MsgIcon::None, "Name");
            FocusControl = "txtName";
            Changed();
            return;
        }
        // The roster is read back field by field: a comma would split the entry into two.
        if (txtName.Text.find(',') != std::string::npos) {
            program_.MsgBox("Name must not contain a comma", MsgButtons::OK, MsgIcon::Information, "Name");
            FocusControl = "txtName";
            Changed();
            return;
        }
        const std::string entry = id + " " + TrimBlanks(txtName.Text);
        frmKv40AddRacer& editor = program_.AddRacer();
        ListBox& list = editor.lstRacers;
        if (AddMode()) {
            // Only an identical entry, ID and name together, counts as a duplicate.
            for (const std::string& existing : list.Items()) {
                if (existing == entry) {
                    program_.MsgBox(entry + " already exists");
                    return;
                }
            }
            // The file is written before the list, so a failed write leaves the list without the
            // entry and a second OK does not meet it as a duplicate.
            try {
                AppendRosterEntry(program_, entry);
            } catch (const std::exception& e) {
                // The dialog stays open with the entry, to be added again once the file can take it.
                program_.FileNotSaved(RosterPath(program_), e.what());
                return;
            }
            list.AddItem(entry);
        } else {
            const int target = editor.EditTarget();
            // A negative target means there is no row to replace, so nothing is written.
            if (target < 0) {
                program_.MsgBox("The racer being edited is no longer in the list", MsgButtons::OK,
                                MsgIcon::Information, "Edit Racer");
                return;
            }
            const std::string old = list.List(target);
            list.SetList(target, entry);
            // The list is changed before it is saved, so a failure must put the old entry back;
            // the rethrow lets the outer handler show the message.
            try {
                editor.SaveList();
            } catch (...) {
                list.SetList(target, old);
                throw;
            }
            // The editor's record of the edited row has to follow the new text, since the old
            // entry is no longer in the list.
            editor.EditIndex = static_cast<int16_t>(target);
            editor.EditEntry = entry;
        }
        editor.ShowCount();
        editor.Changed();
        Unload();
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

void frmAddModifyID_Name::cmdCancel_Click() {
    txtID.Text.clear();
    txtName.Text.clear();
    Unload();
}

void frmAddModifyID_Name::lblIDColor_Click() {
    // The main window's button caption serves as the race state: any text but "Start" blocks the
    // colour choice.
    if (program_.MainForm().cmdStart.Caption != "Start") {
        lblIDColor.ToolTipText = "Changing color is not available during race";
        Changed();
        return;
    }
    try {
        if (program_.cDlg1.ShowColor(program_.ui()))
            lblIDColor.BackColor = program_.cDlg1.Color;
    } catch (const std::exception&) {
        // A cancel keeps the old colour, whichever way the shared control reports it.
    }
    Changed();
}

} // namespace qv
