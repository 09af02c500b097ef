// The race screen's name column, row colours, ID text colours and logo.
#include "program/program.h"
#include "race_control/main_form.h"

namespace qv {

void frmKv40Timer::LoadNames() {
    for (int i = 1; i <= FlagCount; ++i) {
        const std::string& name = program_.Racers.RacerName[i];
        lblName[i].Caption = name.empty() ? std::string() : " " + name;
        lblID[i].Caption = std::to_string(i);
    }
    Changed();
}

void frmKv40Timer::RemoveNamesInLabels() {
    for (size_t i = 1; i < lblName.size(); ++i)
        lblName[i].Caption.clear();
    Changed();
}

void frmKv40Timer::RemoveNames() {
    for (int i = 1; i <= FlagCount; ++i) {
        program_.Racers.RacerName[i].clear();
        program_.FlagID[i].clear();
    }
}

void frmKv40Timer::SetRowColors() {
    for (int i = 1; i <= FlagCount; ++i) {
        for (auto* column : {&lblID, &lblName, &lblLapNum, &lblLapTime, &lblLagTime, &lblBest})
            (*column)[i].BackColor = program_.Settings.IDColor[i];
    }
    Changed();
}

void frmKv40Timer::SetIDTextColor() {
    // The test compares the colour value itself (blue in the high byte), not a brightness.
    for (Label& id : lblID) {
        if (id.BackColor < 0x777777)
            id.ForeColor = kWhite;
    }
    Changed();
}

void frmKv40Timer::LoadLogo() {
    LoadPicture(imgKestrlon, "kslogo133_53.jpg");
}

} // namespace qv
