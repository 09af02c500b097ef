// The installation settings dialog: interface, COM port, track name, length and scale, and flag colours.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <cstdint>

namespace qv {

class frmKv40Settings : public Form {
public:
    explicit frmKv40Settings(Program& program);

    // Rows 1..14 (index 0 is not shown).
    std::array<Label, 15> lblID, lblTrackColor;
    // A single-line border around lblID(i) marks the row whose colour is being picked.
    std::array<bool, 15> lblIDBorder{};
    Frame fraColor, fraInterface, fraTrack, fraLength, fraScale;
    Label lblCommPort, lblTrackName;
    OptionButton optDemo, optAMBrc, optAMB20;
    OptionGroup interfaceChoice;
    ComboBox cmbCommPort, cmbTrackLength, cmbScale;
    TextBox txtTrackName;
    CommandButton cmdOk, cmdCancel;
    // Set by the port opening when the dialog must stay open after OK.
    bool KeepSettingsOpen = false;
    // The control that takes the focus next ("cmbCommPort"); the view moves the focus and empties it.
    std::string FocusControl;

    void AddPorts();
    void convertScale();
    void SetColorArray();
    void lblTrackColor_Click(int Index);
    void lblTrackColor_MouseMove(int Index);
    void optDemo_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void Form_MouseMove();

protected:
    void InitDesign() override;
    void Form_Load() override;

private:
    bool RaceIdle();
};

} // namespace qv
