// The race-format dialog: practice, qualifying by minutes or laps, timed race or lap race, and its file.
#pragma once

#include "core/controls.h"
#include "core/form.h"

namespace qv {

class frmKv40RaceFormat : public Form {
public:
    explicit frmKv40RaceFormat(Program& program);

    Frame frmRaceFormat;
    OptionButton optPractice, optQualifyMinutes, optQualifyLaps, optTimedRace, optLapRace;
    OptionGroup raceType;
    ComboBox cmbQualifyMinutes, cmbQualifyLaps, cmbSelectTime, cmbSelectNoOfLaps;
    CheckBox chkDemo;
    CommandButton cmdOk, cmdCancel;

    // List positions while the dialog is loaded (-1 = nothing selected).
    int16_t NoOfLapsIndex = -1, SelectTimeIndex = -1, QualifyLapsIndex = -1, QualifyMinutesIndex = -1;

    void optPractice_Click();
    void optQualifyMinutes_Click();
    void optQualifyLaps_Click();
    void optTimedRace_Click();
    void optLapRace_Click();
    // Sets the check box from code; a change runs chkDemo_Click.
    void SetDemo(int16_t value);
    void chkDemo_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    // Form_MouseMove, Form_GotFocus and Form_DragOver: the pointer goes back to the default arrow.
    void Form_MouseMove();
    // The control that takes the focus next ("cmbSelectTime"); the view moves the focus and empties it.
    std::string FocusControl;

protected:
    void InitDesign() override;
    void Form_Load() override;

private:
    void EnableLists(bool qualifyMinutes, bool qualifyLaps, bool selectTime, bool selectLaps,
                     bool qualifying);
    void SetRaceLength();
};

} // namespace qv
