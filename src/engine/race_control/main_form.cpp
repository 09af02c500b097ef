/*
 * Gives the main race window its starting look and links its race procedures to the free functions
 * that do the work. InitDesign fills the labels, images, button and menus as plain data, and some
 * of the captions set there double as state that the click handlers compare and change. The
 * one-line methods keep no state of their own: they pass on the program, or just its race state,
 * so window and free functions work on the same data. LoadPicture turns a file name into a path
 * for an image control and reports the change.
 */
#include "race_control/main_form.h"

#include "common/paths.h"
#include "program/program.h"
#include "race_control/finish_check.h"
#include "race_control/lap_counter.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "race_control/race_tick.h"
#include "race_control/ranking.h"
#include "race_results/lap_statistics.h"
#include "race_results/printouts.h"

namespace qv {

// InitDesign is virtual, but a call from this constructor runs the version of this class, even for
// an object of a derived class.
frmKv40Timer::frmKv40Timer(Program& program) : Form(program, "RcTapNDash Timer") {
    // The start-up object: its controls exist from the start; Form_Load brings the program up.
    InitDesign();
}

// Controls are replaced by fresh objects before their values are set, so a repeated call drops
// what a race left in them. Width and Ended are not touched.
void frmKv40Timer::InitDesign() {
    Caption = "RcTapNDash Timer";
    // Covers all 16 slots, including 0 and 15. It has to run before the lap-time header is set up,
    // because that header is slot 0 of lblLapTime and would be wiped.
    for (auto* column : {&lblID, &lblName, &lblLapNum, &lblLapTime, &lblLagTime, &lblBest}) {
        for (Label& cell : *column) {
            cell = Label{};
            cell.ForeColor = kBlack;
            cell.FontSize = 15.75;
        }
    }
    // Starting texts only: MouseMove replaces the tip of a cell as the pointer passes over it.
    for (Label& cell : lblBest)
        cell.ToolTipText = "When \"Best Lap\" displayed, click to reset";
    for (Label& cell : lblName)
        cell.ToolTipText = "Click to change name.";
    lblLapTime[0].Caption = "Lap Time";
    lblLapTime[0].ForeColor = kWhite;
    lblLapTime[0].FontSize = 14.25;
    for (Label* header : {&lblHeaderID, &lblRaceFormat, &lblLapNumber, &lblLag, &lblBestLap}) {
        *header = Label{};
        header->ForeColor = kWhite;
        header->FontSize = 14.25;
    }
    lblHeaderID.Caption = "ID";
    lblHeaderID.Visible = false;
    lblLapNumber.Caption = "Lap";
    // This caption and "Best Lap" below are also the starting modes. The toggles in headers.cpp
    // compare them letter by letter, so a changed spelling must be changed there too.
    lblLag.Caption = "Lag Behind";
    lblLag.ToolTipText = "Click to toggle between \"Lag Behind\", \"Lag First\" & \"Median\"";
    lblBestLap.Caption = "Best Lap";
    lblBestLap.ToolTipText = "Click to toggle between \"Best Lap\", \"MPH\" & \"Median\"";
    lblRaceFormat.ToolTipText = "Click here or go to \"Race Format\" menu to change race type";

    // The values in these braces go by position, so they depend on the order of the members in
    // Label.
    lblQualification = Label{"Qualifying", false, true, kBlack, kRed, {}, 14.25};
    lblClock = Label{"00:00", true,   true,
                     kBlack,  kWhite, "Clock, Left click to increase Clock size, right click to decrease",
                     32.25};
    lblRaceOver = Label{"Race  Over", false, true, kBlack, kRed, {}, 18};
    lblDemo =
        Label{"Demo", false, true, kBlack, kRed, "To remove demo mode go to Installation Settings", 27.75};
    imgKestrlon = ImageBox{};
    imgFlag = ImageBox{};
    // The flag stays hidden until a start shows it, and reset() hides it again.
    imgFlag.Visible = false;
    // "Start" is the state cmdStart_Click and Idle look for, not just a label.
    cmdStart = CommandButton{"Start", true, true, "Click here to start a race"};
    // Both heights hold until Form_Resize replaces them.
    cmdStartHeight = 570;
    imgKestrlonHeight = 855;

    // Replaces the whole item and switches it on, so any exception, such as the disabled
    // Diagnostic entry, must be set after its call.
    auto menu = [](MenuItem& item, const char* caption) { item = MenuItem{caption, true, true, false}; };
    menu(mnuFile, "&File");
    menu(mnuOpenLaps, "Open Laps");
    menu(mnuOpen, "&Open Summary");
    menu(mnuAppend, "&Append Summary");
    menu(mnuExit, "E&xit");
    menu(mnuRaceFormat, "R&ace Format");
    menu(mnuRace, "Race Format");
    menu(mnuViewData, "&View Data");
    menu(mnuLapTimes, "Lap Times");
    menu(mnuSummary, "Summary");
    menu(mnuHits, "Hits");
    menu(mnuRacer, "&Racers");
    menu(mnuAddRacer, "Racers");
    menu(mnuRaceSetting, "&Settings");
    menu(mnuSettings, "Installaton S&ettings");
    menu(mnuOptions, "Options");
    menu(mnuSound, "S&ound");
    menu(mnuHelp, "&Help");
    menu(mnuHelpContent, "Help");
    menu(mnuDiagnostic, "Diagnostic...");
    mnuDiagnostic.Enabled = false; // nothing ever enables it
    menu(mnuWebSite, "KestriLon Web site...");
    menu(mnuAbout, "About...");
}

// The qv:: is required in these forwarding methods: inside the class the plain name finds the
// member itself, which hides the free function of the same name.
void frmKv40Timer::CountLap(int16_t LaneNum, int32_t TimeStamp) {
    qv::CountLap(program_, LaneNum, TimeStamp);
}
void frmKv40Timer::StartReset() {
    qv::StartReset(program_);
}
void frmKv40Timer::ResetLapTimesArray() {
    qv::ResetLapTimesArray(program_);
}
void frmKv40Timer::ResetSortedLapTimesArray() {
    qv::ResetSortedLapTimesArray(program_);
}
void frmKv40Timer::subSortLapTimes(int16_t flag) {
    qv::subSortLapTimes(program_, flag);
}
// The ranking and interval functions receive the race state alone, not the whole program.
void frmKv40Timer::ComputePosition() {
    qv::ComputePosition(program_.Race);
}
void frmKv40Timer::ComputePositionBestLap() {
    qv::ComputePositionBestLap(program_.Race);
}
void frmKv40Timer::ComputeInterval() {
    qv::ComputeInterval(program_.Race);
}
void frmKv40Timer::CheckFinish() {
    qv::CheckFinish(program_);
}
// RepaintAfterToggle chooses between this and UpdatePracticeScreen by the practice setting of the
// race format.
void frmKv40Timer::UpdateRaceScreen() {
    qv::UpdateRaceScreen(program_);
}
void frmKv40Timer::UpdatePracticeScreen() {
    qv::UpdatePracticeScreen(program_);
}

void frmKv40Timer::Timer1_Timer(int32_t Milliseconds) {
    qv::Timer1_Timer(program_, Milliseconds);
}
void frmKv40Timer::PrintLaps() {
    qv::PrintLaps(program_);
}
void frmKv40Timer::PrintSummary() {
    qv::PrintSummary(program_);
}

// Stores only the path of the picture. cmdStart_Click wraps the call in SkipOnError, so a missing
// flag picture does not stop a start.
void frmKv40Timer::LoadPicture(ImageBox& image, const std::string& fileName) {
    std::string path = program_.Path("\\images\\" + fileName);
    // A negative length stands for a file that cannot be found, while an empty file passes.
    // Throwing before the assignment leaves the previous picture in place.
    if (FileLength(path) < 0)
        throw EngineError(errFileNotFound);
    image.Picture = path;
    Changed();
}

} // namespace qv
