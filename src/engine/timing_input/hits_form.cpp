/*
 * Shows the hit statistics in a grid with one row per flag and one column per figure. Form_Load
 * writes the headings, DisplayHits refreshes a single row from the program's HitStats, and the
 * RESET button clears the counts there. The grid writes to its current cell, so row and column are
 * set before each text.
 */
#include "timing_input/hits_form.h"

#include "program/program.h"

namespace qv {

frmHits::frmHits(Program& program) : Form(program, "Hits") {}

void frmHits::InitDesign() {
    Caption = "Hits";
    grdHits = Grid{};
    grdHits.SetRows(15);
    grdHits.SetCols(7);
    Command1 = CommandButton{"RESET", true, true, {}};
}

void frmHits::Form_Load() {
    grdHits.SetRow(0);
    grdHits.SetCol(0);
    grdHits.SetCellAlignment(CellAlign::Centre);
    grdHits.SetColWidth(0, 500);
    grdHits.SetText("ID");
    // Column 0 is still selected from above, so only the row moves here.
    for (int r = 1; r <= FlagCount; ++r) {
        grdHits.SetRow(r);
        grdHits.SetCellAlignment(CellAlign::Centre);
        grdHits.SetText(std::to_string(r));
    }
    grdHits.SetRow(0);
    const char* headers[] = {"Hits", "Min", "Max", "1 Hits", "2 Hits", "3 Hits"};
    for (int c = 1; c <= 6; ++c) {
        grdHits.SetCol(c);
        if (c <= 2)
            grdHits.SetColWidth(c, 750);
        grdHits.SetText(headers[c - 1]);
    }
}

// The flag is both grid row and array index and is not checked here; it must be 1 to 14, as row 0
// holds the headings.
void frmHits::DisplayHits(int16_t flag) {
    const HitStatistics& hits = program_.HitStats;
    grdHits.SetRow(flag);
    // The order must match the headings in Form_Load.
    const PerFlag<int16_t>* columns[] = {&hits.LastHits,    &hits.MinHits,     &hits.MaxHits,
                                         &hits.OneHitCount, &hits.TwoHitCount, &hits.ThreeHitCount};
    for (int c = 1; c <= 6; ++c) {
        grdHits.SetCol(c);
        grdHits.SetText(std::to_string((*columns[c - 1])[flag]));
    }
    Changed();
}

void frmHits::Command1_Click() {
    HitStatistics& hits = program_.HitStats;
    for (int f = 1; f <= FlagCount; ++f) {
        hits.OneHitCount[f] = hits.TwoHitCount[f] = hits.ThreeHitCount[f] = 0;
        // A minimum of 0 means no value yet: after a reset, a passing with 5 hits makes both
        // minimum and maximum 5.
        hits.MaxHits[f] = hits.MinHits[f] = 0;
    }
}

} // namespace qv
