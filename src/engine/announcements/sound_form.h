// The sound dialog: lap sounds, race sounds, the voice choices and the announcer, and "KSSounds.dat".
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <memory>

namespace qv {

// The race sounds' list texts in list order; each plays the file of its text and ".wav".
extern const std::array<const char*, 16> RaceSoundTexts;

class frmKv40Sound : public Form {
public:
    explicit frmKv40Sound(Program& program);

    Frame Frame1, Frame2, frmVoice;
    std::array<Frame, 3> fraSound;
    std::array<CheckBox, 3> chkPlay;
    std::array<Label, 3> lblSound;
    std::array<CommandButton, 3> cmdChange, cmdTest;
    Label lblSelectSound, lblInstruction;
    // The race sounds, each item on or off by itself.
    ComboBox lstRaceSounds;
    std::array<bool, 16> lstRaceSoundsSelected{};
    OptionButton OptLapTimes, optBestLap, optOverallBest;
    OptionGroup voice;
    CheckBox chkAnnouncer;
    CommandButton cmTestVoice, cmdOk, cmdCancel, cmdHelp;
    std::unique_ptr<WindowTimer> tmrSound;

    void AddRaceWavFiles();

protected:
    void InitDesign() override;
    void Form_Load() override;
};

} // namespace qv
