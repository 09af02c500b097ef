/*
 * Each dialog hands its own settings to the Ui and takes over the result only when a choice was
 * made, otherwise ending in Cancelled().
 */
#include "core/common_dialog.h"

#include "common/errors.h"
#include "core/interfaces.h"

namespace qv {

namespace {

bool Cancelled(const CommonDialog& dialog) {
    if (dialog.CancelError)
        throw EngineError(errCancelSelected);
    return false;
}

} // namespace

bool CommonDialog::ShowOpen(Ui& ui) {
    std::string chosen;
    if (ui.ShowOpenDialog(*this, chosen)) {
        FileName = chosen;
        return true;
    }
    // Emptied before Cancelled() can throw, so a caller catching errCancelSelected also finds no
    // name.
    FileName.clear();
    return Cancelled(*this);
}

bool CommonDialog::ShowSave(Ui& ui) {
    std::string chosen;
    if (ui.ShowSaveDialog(*this, chosen)) {
        FileName = chosen;
        return true;
    }
    FileName.clear();
    return Cancelled(*this);
}

bool CommonDialog::ShowColor(Ui& ui) {
    int32_t chosen = Color;
    if (ui.ShowColorDialog(*this, chosen)) {
        Color = chosen;
        return true;
    }
    return Cancelled(*this);
}

} // namespace qv
