// The main race window: the race screen's cells and panel as data, and the race procedures it owns.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <cstdint>

namespace qv {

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
    MenuItem mnuFile;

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

    // Loads a picture of the images folder into an image control; throws when it cannot be loaded.
    void LoadPicture(ImageBox& image, const std::string& fileName);

protected:
    void InitDesign() override;
};

} // namespace qv
