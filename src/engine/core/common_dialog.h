// The common dialog control: settings of the open and colour dialogs, kept from one use to the next.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class Ui;

// One dialog control's settings. The main window's control is shared by several commands, and each sets
// only what it needs: the rest stays as an earlier user left it (a title, a folder, CancelError).
struct CommonDialog {
    std::string DialogTitle;
    std::string Filter; // "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat": pairs of text and pattern
    std::string InitDir;
    std::string FileName; // the proposed name; after a choice the chosen full path, after a cancel ""
    bool FileMustExist = false;
    bool OverwritePrompt = false; // the save dialog asks before an existing file is replaced
    bool CancelError = false;     // a cancel throws EngineError(errCancelSelected) instead of returning
    int32_t Color = 0;            // 0x00BBGGRR; the colour picker starts at it and returns the choice in it

    // The open dialog, modal. True with FileName set to the chosen path; false after a cancel, which
    // empties FileName (or throws, see CancelError).
    bool ShowOpen(Ui& ui);
    // The colour picker, modal. True with Color set to the choice; false after a cancel, which leaves
    // Color as it was (or throws, see CancelError).
    bool ShowColor(Ui& ui);
    // The save dialog, modal; as ShowOpen.
    bool ShowSave(Ui& ui);
};

} // namespace qv
