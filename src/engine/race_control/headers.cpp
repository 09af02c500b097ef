// The race screen's header switches, best-cell clicks, font sizes, pointer and tool-tips, and resizing.
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_control/race_screen.h"

#include <cmath>

namespace qv {

// The caption of the Start button is the state that cmdStart_Click branches on ("Start", "Abort",
// "Reset"). Both tests are needed: the timer is also stopped while the button still offers
// something other than a start.
bool frmKv40Timer::Idle() const {
    return !program_.raceTimer().Enabled() && cmdStart.Caption == "Start";
}

void frmKv40Timer::RepaintAfterToggle() {
    // With "Start" on the button the cells have no race to show, so a toggle then changes the
    // header alone.
    if (cmdStart.Caption == "Start")
        return;
    if (program_.Format.IsPractice != 0)
        UpdatePracticeScreen();
    else
        UpdateRaceScreen();
}

// The caption itself holds the mode. A race steps through "Best Lap", "MPH" and "Median" and back
// to "Best Lap". In practice a "Median" left over from a race goes to "Best Lap" at the first
// click.
void frmKv40Timer::lblBestLap_Click() {
    // A reference, so the assignments below write straight into the header.
    std::string& mode = lblBestLap.Caption;
    if (program_.Format.IsPractice != 0)
        mode = mode == "Best Lap" ? "MPH" : "Best Lap";
    else if (mode == "Best Lap")
        mode = "MPH";
    else if (mode == "MPH")
        mode = "Median";
    else
        mode = "Best Lap";
    // Reports the new header text here, because RepaintAfterToggle returns without painting while
    // the button says "Start".
    Changed();
    RepaintAfterToggle();
}

void frmKv40Timer::WriteLagMode() {
    // The mode changes on screen whatever happens to the file; a failed write is reported.
    try {
        WriteLagModeFile(program_, program_.LagMode);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

// Also reached with F4 from Form_KeyDown. In practice the caption stays as it is, yet the mode is
// stored, written and repainted all the same.
void frmKv40Timer::lblLag_Click() {
    if (program_.Format.IsPractice == 0) {
        std::string& mode = lblLag.Caption;
        if (mode == "Lag Behind")
            mode = "Lag First";
        else if (mode == "Lag First")
            mode = "Median";
        else
            mode = "Lag Behind";
        Changed();
    }
    program_.LagMode = lblLag.Caption;
    WriteLagMode();
    RepaintAfterToggle();
}

// The flag indexes the array unchecked, so callers must pass 1 to 14, as lblBest_Click and the key
// table in Form_KeyDown do. CountLap compares the car's next lap with the value stored here.
void frmKv40Timer::ClearBestLap(int flag) {
    program_.Race.BestLapMs[flag] = NoBestLap;
}

void frmKv40Timer::lblBest_Click(int row) {
    // Clicks count only while the column shows best laps. Rows 0 and 15 exist in the array but are
    // refused.
    if (lblBestLap.Caption != "Best Lap" || row < 1 || row > FlagCount)
        return;
    if (program_.Format.IsPractice != 0) {
        // Practice takes the row number as the flag number.
        ClearBestLap(row);
        lblBest[row].Caption.clear();
    }
    if (program_.raceTimer().Enabled()) {
        // A running race lists cars by rank, so the row has to be translated: with flag 7 in row
        // 1, a click on row 1 clears the best lap of flag 7.
        int flag = program_.Race.RacerAtRow[row];
        if (flag >= 1 && flag <= FlagCount) {
            ClearBestLap(flag);
            lblBest[row].Caption.clear();
            program_.ui().Beep();
        }
    }
    Changed();
}

// Works on the rounded size in steps of 2. The design size 32.25 counts as 32, so a left click
// gives 34 and a right click 30. From there growth ends at 78, since 80 is not below 80, and
// shrinking ends at 12, since 10 is not above 10.
void frmKv40Timer::lblClock_MouseDown(int button) {
    int n = static_cast<int>(RoundHalfEven(lblClock.FontSize));
    if (button == vbLeftButton && n + 2 < 80)
        lblClock.FontSize = n + 2;
    else if (button == vbRightButton && n - 2 > 10)
        lblClock.FontSize = n - 2;
    Changed();
}

// Starts at row 1 because lblLapTime[0] is the lap-time header, which keeps its own size.
void frmKv40Timer::SetRowFontSize(double points) {
    for (auto* column : {&lblID, &lblName, &lblLapNum, &lblLapTime, &lblLagTime, &lblBest}) {
        for (int r = 1; r <= FlagCount; ++r)
            (*column)[r].FontSize = points;
    }
    Changed();
}

// The name cell of row 1 stands for all row cells, which share one size. Going down in steps of 1
// ends at 16. The design size 15.75 rounds to 16, so it is not reduced at all.
void frmKv40Timer::ReduceFontSize() {
    int n = static_cast<int>(RoundHalfEven(lblName[1].FontSize)) - 1;
    if (n != 15)
        SetRowFontSize(n);
}

// From the design size the first step gives 17 (15.75 rounds to 16, plus 1). The largest size is
// 39.
void frmKv40Timer::IncreaseFontSize() {
    int n = static_cast<int>(RoundHalfEven(lblName[1].FontSize)) + 1;
    if (n < 40)
        SetRowFontSize(n);
}

void frmKv40Timer::lblRaceFormat_Click() {
    if (!Idle())
        return;
    mnuRace_Click();
    // MouseMove has set the hand pointer over this header, so it is put back after the click.
    program_.ui().SetMousePointer(MousePointer::Default);
}

void frmKv40Timer::imgKestrlon_Click() {
    if (cmdStart.Caption == "Start")
        mnuAbout_Click();
}

void frmKv40Timer::lblName_Click(int) {}

// Only heights are worked out here. The logo keeps a height of 0.38 times its width: 2250 twips
// wide gives 855, the height InitDesign starts with.
void frmKv40Timer::Form_Resize(int bestHeaderHeight, int startHeight, int logoWidth) {
    cmdStartHeight = bestHeaderHeight == 375 ? 570 : startHeight;
    imgKestrlonHeight = static_cast<int>(RoundHalfEven(logoWidth * 0.38));
    Changed();
}

void frmKv40Timer::MouseMove(Area area, int row) {
    Ui& ui = program_.ui();
    const bool practice = program_.Format.IsPractice != 0;
    // A tool-tip shows while the window is idle: a changed one reaches the view now.
    bool changed = false;
    // Writes only a text that differs, so that pointer moves within one control do not report a
    // change each time.
    auto tip = [&changed](Label& label, const char* text) {
        if (label.ToolTipText != text) {
            label.ToolTipText = text;
            changed = true;
        }
    };
    switch (area) {
    case Area::BestHeader:
        ui.SetMousePointer(MousePointer::Hand);
        tip(lblBestLap, practice ? "Click to toggle between \"Best Lap\" and \"MPH\""
                                 : "Click to toggle between \"Best Lap\" and \"MPH\" and \"Median\"");
        break;
    case Area::LagHeader:
        if (practice) {
            ui.SetMousePointer(MousePointer::Default);
            tip(lblLag, "");
        } else {
            ui.SetMousePointer(MousePointer::Hand);
            tip(lblLag, "Click to toggle between \"Lag Behind\", \"Lag First\" & \"Median\"");
        }
        break;
    case Area::RaceFormatHeader:
        // The same test as in lblRaceFormat_Click, so the hand appears only when a click would be
        // acted on.
        if (Idle()) {
            ui.SetMousePointer(MousePointer::Hand);
            tip(lblRaceFormat, "Click here or go to \"Race Format\" menu to change race type");
        } else {
            ui.SetMousePointer(MousePointer::Default);
            tip(lblRaceFormat, "");
        }
        break;
    case Area::BestCell:
        // The row comes from the caller and defaults to 0, so it is checked against the array
        // before use.
        if (row < 0 || row >= static_cast<int>(lblBest.size()))
            break;
        if (!program_.raceTimer().Enabled()) {
            ui.SetMousePointer(MousePointer::Default);
            tip(lblBest[row], "");
        } else if (lblBestLap.Caption == "Best Lap") {
            ui.SetMousePointer(MousePointer::Hand);
            tip(lblBest[row], "Click to reset \"Best Lap\"");
        } else {
            ui.SetMousePointer(MousePointer::Default);
        }
        break;
    case Area::NameCell:
        if (Idle() && row >= 0 && row < static_cast<int>(lblName.size())) {
            ui.SetMousePointer(MousePointer::Default);
            tip(lblName[row], "Click to select name");
        }
        break;
    case Area::Background:
        ui.SetMousePointer(MousePointer::Default);
        break;
    }
    if (changed)
        Changed();
}

} // namespace qv
