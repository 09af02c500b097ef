// The main window's keyboard commands: header toggles, font size, laps by hand, best-lap clears, console.
#include "program/program.h"
#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_results/summary_form.h"
#include "timing_input/send_command_form.h"

namespace qv {

namespace {

// The flag of a lap-command key: 1..9, 0 for flag 10, Q W E R for flags 11..14; 0 for other keys.
int FlagOfKey(int key) {
    if (key >= vbKey0 + 1 && key <= vbKey0 + 9)
        return key - vbKey0;
    switch (key) {
    case vbKey0:
        return 10;
    case vbKeyQ:
        return 11;
    case vbKeyW:
        return 12;
    case vbKeyE:
        return 13;
    case vbKeyR:
        return 14;
    default:
        return 0;
    }
}

// The flag whose best lap a digit key clears: the digit's flag (0 = 10), and with any shift state other
// than none the digits 1..4 stand for flags 11..14. Top-row digits with Shift alone or Ctrl alone are
// lap commands and clear nothing.
int BestLapFlagOfKey(int key, int shift) {
    int digit;
    if (key >= vbKey0 && key <= vbKey0 + 9) {
        if (shift == vbShiftMask || shift == vbCtrlMask)
            return 0;
        digit = key - vbKey0;
    } else if (key >= vbKeyNumpad0 && key <= vbKeyNumpad0 + 9) {
        digit = key - vbKeyNumpad0;
    } else {
        return 0;
    }
    if (digit == 0)
        return 10;
    if (digit <= 4 && shift != 0)
        return digit + 10;
    return digit;
}

// A lap key: one lap more or less for the flag. A summary window of the race left open beside the race
// screen follows a correction that ranks the race, so that it lists the order the race screen shows; a lap
// click in that window itself changes its own cell alone, and leaves its rows where the official sees them.
void CorrectLap(Program& program, int flag, int change) {
    AdjustLapCount(program, static_cast<int16_t>(flag), static_cast<int16_t>(change));
    if (!CorrectionRanksRace(program))
        return;
    frmKv40Summary& summary = program.SummaryObject();
    if (summary.Visible() && summary.HoldsRace())
        summary.RefillInRaceOrder();
}

} // namespace

void frmKv40Timer::Form_KeyDown(int KeyCode, int Shift) {
    if (KeyCode == vbKeyF4)
        lblLag_Click();
    else if (KeyCode == vbKeyF5)
        lblBestLap_Click();

    const int lapFlag = FlagOfKey(KeyCode);
    if (lapFlag != 0 && Shift == vbShiftMask)
        CorrectLap(program_, lapFlag, 1);
    else if (lapFlag != 0 && Shift == vbCtrlMask)
        CorrectLap(program_, lapFlag, -1);

    if (int flag = BestLapFlagOfKey(KeyCode, Shift))
        ClearBestLap(flag);
    else if (KeyCode == vbKeyF8)
        ReduceFontSize();
    else if (KeyCode == vbKeyF9)
        IncreaseFontSize();

    if (Shift == (vbShiftMask | vbCtrlMask) && KeyCode == vbKeyB)
        program_.SendCommand().Show();
}

} // namespace qv
