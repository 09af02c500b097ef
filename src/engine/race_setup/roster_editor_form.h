// The racer roster editor: the entries of "Racers_all.txt", added, edited, deleted or loaded from a file.
#pragma once

#include "core/controls.h"
#include "core/form.h"
#include "core/list_box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class frmKv40AddRacer : public Form {
public:
    explicit frmKv40AddRacer(Program& program);

    ListBox lstRacers;
    Label lblQty;
    CommandButton cmdAdd, cmdEdit, cmdDelete, cmdLoadNames, cmdOk;
    ImageBox Picture1;

    // The entry being edited: its list position when the edit began, and its text then. The add/edit
    // dialog is modeless, so the list may change before its OK; the text finds the entry again.
    int16_t EditIndex = -1;
    std::string EditEntry;

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdLoadNames_Click();
    void cmdOk_Click();
    void Form_MouseMove();

    // The roster file is there but was not read (beyond the bounds, or unreadable): the list is then not the
    // file, and rewriting the file from it would drop every racer the list never held.
    bool RosterUnread = false;

    // Rewrites the roster file from the list (or from entries, Delete's list without the entry): refused,
    // with an EngineError whose text says why, while the roster is unread.
    void SaveList();
    void SaveList(const std::vector<std::string>& entries);
    // lblQty from the number of entries.
    void ShowCount();
    // The list position of the entry being edited, or -1 when it is no longer in the list.
    int EditTarget() const;

protected:
    void InitDesign() override;
    void Form_Load() override;
};

} // namespace qv
