#include "race_control/main_form.h"

#include "common/paths.h"
#include "core/program.h"
#include "race_control/finish_check.h"
#include "race_control/lap_counter.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "race_control/ranking.h"
#include "race_results/lap_statistics.h"

namespace qv {

frmKv40Timer::frmKv40Timer(Program& program) : Form(program, "RcTapNDash Timer") {}

void frmKv40Timer::InitDesign() {
    Caption = "RcTapNDash Timer";
    for (auto* column : {&lblID, &lblName, &lblLapNum, &lblLapTime, &lblLagTime, &lblBest}) {
        for (Label& cell : *column) {
            cell = Label{};
            cell.ForeColor = kBlack;
        }
    }
    lblLapTime[0].Caption = "Lap Time";
    lblLapTime[0].ForeColor = kWhite;
    for (Label* header : {&lblHeaderID, &lblRaceFormat, &lblLapNumber, &lblLag, &lblBestLap}) {
        *header = Label{};
        header->ForeColor = kWhite;
    }
    lblHeaderID.Caption = "ID";
    lblHeaderID.Visible = false;
    lblLapNumber.Caption = "Lap";
    lblLag.Caption = "Lag Behind";
    lblBestLap.Caption = "Best Lap";

    lblQualification = Label{"Qualifying", false, true, kBlack, kRed, {}};
    lblClock = Label{"00:00", true, true, kBlack, kWhite, {}};
    lblRaceOver = Label{"Race  Over", false, true, kBlack, kRed, {}};
    lblDemo = Label{"Demo", false, true, kBlack, kRed, {}};
    imgKestrlon = ImageBox{};
    imgFlag = ImageBox{};
    imgFlag.Visible = false;
    cmdStart = CommandButton{};
    cmdStart.Caption = "Start";
    mnuFile = MenuItem{"&File", true, true, false};
}

void frmKv40Timer::CountLap(int16_t LaneNum, int32_t TimeStamp) { qv::CountLap(program_, LaneNum, TimeStamp); }
void frmKv40Timer::StartReset() { qv::StartReset(program_); }
void frmKv40Timer::ResetLapTimesArray() { qv::ResetLapTimesArray(program_); }
void frmKv40Timer::ResetSortedLapTimesArray() { qv::ResetSortedLapTimesArray(program_); }
void frmKv40Timer::subSortLapTimes(int16_t flag) { qv::subSortLapTimes(program_, flag); }
void frmKv40Timer::ComputePosition() { qv::ComputePosition(program_.Race); }
void frmKv40Timer::ComputePositionBestLap() { qv::ComputePositionBestLap(program_.Race); }
void frmKv40Timer::ComputeInterval() { qv::ComputeInterval(program_.Race); }
void frmKv40Timer::CheckFinish() { qv::CheckFinish(program_); }
void frmKv40Timer::UpdateRaceScreen() { qv::UpdateRaceScreen(program_); }
void frmKv40Timer::UpdatePracticeScreen() { qv::UpdatePracticeScreen(program_); }

void frmKv40Timer::LoadPicture(ImageBox& image, const std::string& fileName) {
    std::string path = program_.Path("\\images\\" + fileName);
    if (FileLength(path) < 0)
        throw EngineError(errFileNotFound);
    image.Picture = path;
    Changed();
}

} // namespace qv
