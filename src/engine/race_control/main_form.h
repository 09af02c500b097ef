// The main race window: the race screen's cells, panel and menus as data, and the handlers it owns.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Key codes and shift bits as the window system reports them to Form_KeyDown.
enum KeyCode : int {
    vbKey0 = 48,
    vbKeyB = 66,
    vbKeyE = 69,
    vbKeyQ = 81,
    vbKeyR = 82,
    vbKeyW = 87,
    vbKeyNumpad0 = 96,
    vbKeyF1 = 112,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
};
enum ShiftBits : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

class frmKv40Timer : public Form {
public:
    explicit frmKv40Timer(Program& program);

    // Row cells, index = row 1..14 (0 and 15 exist below the visible area and are never painted).
    std::array<Label, 16> lblID, lblName, lblLapNum, lblLapTime, lblLagTime, lblBest;
    // Header row (the lap-time header is lblLapTime(0)).
    Label lblHeaderID, lblRaceFormat, lblLapNumber, lblLag, lblBestLap;
    // Right-hand panel.
    Label lblQualification, lblClock, lblRaceOver, lblDemo;
    ImageBox imgKestrlon, imgFlag;
    CommandButton cmdStart;
    // Menus.
    MenuItem mnuFile, mnuOpenLaps, mnuOpen, mnuAppend, mnuExit;
    MenuItem mnuRaceFormat, mnuRace;
    MenuItem mnuViewData, mnuLapTimes, mnuSummary, mnuHits;
    MenuItem mnuRacer, mnuAddRacer;
    MenuItem mnuRaceSetting, mnuSettings, mnuOptions, mnuSound;
    MenuItem mnuHelp, mnuHelpContent, mnuDiagnostic, mnuWebSite, mnuAbout;
    // Height of the Start button and the logo after the last resize, in twips.
    int cmdStartHeight = 570;
    int imgKestrlonHeight = 855;
    // Outer width of the window in twips.
    int Width = 11670;
    // Set by the unload handler: the program ends.
    bool Ended = false;

    // Start-up (the program's start-up object) and shut-down.
    void Form_Load() override;
    void mnuExit_Click();
    void Form_Unload() override;
    // The system ends the program (a signal, the end of the desktop session): the window unloads as on
    // Exit, but nobody may be there to answer a box, so no box is shown; each file is stored even when
    // the other one fails. Returns the errors, for the caller to log.
    std::vector<std::string> UnloadUnattended();

    // Race life-cycle.
    void cmdStart_Click();
    void reset();

    // Headers, pointer, font sizes and resizing. Heights are the layout component's, in twips.
    void lblBestLap_Click();
    void lblLag_Click();
    void lblBest_Click(int row);
    void lblClock_MouseDown(int button);
    void ReduceFontSize();
    void IncreaseFontSize();
    void lblRaceFormat_Click();
    void imgKestrlon_Click();
    void lblName_Click(int row);
    // The layout component has scaled everything; the heights and the width are its results, in twips.
    void Form_Resize(int bestHeaderHeight, int startHeight, int logoWidth);
    // Pointer moves: which control the pointer is over.
    enum class Area { Background, BestHeader, LagHeader, RaceFormatHeader, BestCell, NameCell };
    void MouseMove(Area area, int row = 0);

    // Keyboard.
    void Form_KeyDown(int KeyCode, int Shift);

    // Menus.
    void mnuRace_Click();
    void mnuHits_Click();
    void mnuAddRacer_Click();
    void mnuSettings_Click();
    void mnuOptions_Click();
    void mnuSound_Click();
    void mnuHelpContent_Click();
    void mnuWebSite_Click();
    void mnuAbout_Click();

    // Results: the lap-times and summary windows, and report files opened again.
    void mnuLapTimes_Click();
    void mnuSummary_Click();
    void GridAddHeader();
    void mnuOpen_Click();
    void mnuAppend_Click();
    void mnuOpenLaps_Click();

    // Race procedures of the window (they work on the program's race state).
    void CountLap(int16_t LaneNum, int32_t TimeStamp);
    void StartReset();
    void ResetLapTimesArray();
    void ResetSortedLapTimesArray();
    void subSortLapTimes(int16_t flag);
    void ComputePosition();
    void ComputePositionBestLap();
    void ComputeInterval();
    void CheckFinish();
    void UpdateRaceScreen();
    void UpdatePracticeScreen();
    void Timer1_Timer(int32_t Milliseconds);
    // The lap table on the printer (the lap-times window's Print command).
    void PrintLaps();
    void PrintSummary();

    // Name column, colours and logo of the race screen.
    void LoadNames();
    void RemoveNamesInLabels();
    void RemoveNames();
    void SetRowColors();
    void SetIDTextColor();
    void LoadLogo();

    // Loads a picture of the images folder into an image control; throws when it cannot be loaded.
    void LoadPicture(ImageBox& image, const std::string& fileName);

protected:
    void InitDesign() override;

private:
    // Asks about the last race's unwritten reports ("Do you want to <verb>?"); false when answered No.
    bool ConfirmUnsavedReports(const char* verb);
    void DisableMenusDuringRace();
    void RepaintAfterToggle();
    void ClearBestLap(int flag);
    void WriteLagMode();
    void SetRowFontSize(double points);
    bool Idle() const;
    // Set while UnloadUnattended runs: the unload collects its errors here instead of showing a box.
    std::vector<std::string>* unattendedErrors_ = nullptr;
};

} // namespace qv
