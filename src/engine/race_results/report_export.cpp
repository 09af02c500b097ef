/*
 * Settles the file name first and builds the text through `content` only afterwards, so a cancel
 * costs no work. Building and writing share one try block, and a failure in either restores the
 * pointer before its message appears.
 */
#include "race_results/report_export.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "core/common_dialog.h"
#include "program/program.h"

namespace qv {

bool SaveReport(Program& program, CommonDialog& dialog, const std::function<std::string()>& content) {
    try {
        if (!dialog.ShowSave(program.ui()))
            return false;
    } catch (const EngineError& e) {
        // A cancel can arrive as this error, and it ends without a message.
        if (e.Number() != errCancelSelected)
            program.MsgBox(e.Description());
        return false;
    }
    const std::string path = dialog.FileName;
    // A name of blanks only counts as a cancel.
    if (path.find_first_not_of(' ') == std::string::npos)
        return false;
    program.ui().SetMousePointer(MousePointer::Hourglass);
    try {
        WriteFileBytes(path, content());
    } catch (const std::exception& e) {
        program.ui().SetMousePointer(MousePointer::Default);
        program.FileNotSaved(path, e.what());
        return false;
    }
    program.ui().SetMousePointer(MousePointer::Default);
    program.MsgBox("File " + path + " has been saved", MsgButtons::OK, MsgIcon::Information, "File Saved");
    return true;
}

} // namespace qv
