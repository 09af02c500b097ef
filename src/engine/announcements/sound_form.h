// The sound dialog: lap sounds, race sounds, the voice choices and the announcer, and "KSSounds.dat".
#pragma once

#include "announcements/sound_options.h"
#include "core/controls.h"
#include "core/form.h"
#include "core/list_box.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The race sounds' list texts in list order (indexed by RaceSound).
extern const std::array<const char*, RaceSoundCount> RaceSoundTexts;

// The wave file a race cue plays: its list text and ".wav", except the halfway cue, which asks for its
// file in lower case ("halfway thru the race.wav").
std::string RaceSoundFile(int n);

// A file list box: the files of a folder whose names fit a pattern such as "*.Wav" (without regard to
// case), sorted by name.
struct FileListBox {
    std::string Path;
    std::string Pattern = "*.*";
    bool Visible = true;
    std::vector<std::string> Items;
    int ListIndex = -1;
    // Set when the list should take the keyboard focus; the view clears it.
    bool FocusRequested = false;

    // Reads the folder's entries; a folder that does not exist throws errPathNotFound.
    void SetPath(const std::string& folder);
    void SetPattern(const std::string& pattern);
    std::string FileName() const; // the selected name, empty without selection

private:
    void Refresh();
};

class frmKv40Sound : public Form {
public:
    explicit frmKv40Sound(Program& program);

    Frame Frame1, Frame2, frmVoice;
    std::array<Frame, 3> fraSound;
    std::array<CheckBox, 3> chkPlay;
    std::array<Label, 3> lblSound;
    std::array<CommandButton, 3> cmdChange, cmdTest;
    FileListBox FileSounds;
    Label lblSelectSound, lblInstruction;
    // The race sounds, each item on or off by itself.
    ListBox lstRaceSounds;
    OptionButton OptLapTimes, optBestLap, optOverallBest;
    OptionGroup voice;
    CheckBox chkAnnouncer;
    CommandButton cmTestVoice, cmdOk, cmdCancel, cmdHelp;
    std::unique_ptr<WindowTimer> tmrSound;

    void AddRaceWavFiles();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmTestVoice_Click();
    void cmdChange_Click(int Index);
    void cmdTest_Click(int Index);
    // A file of the list was clicked (FileSounds.ListIndex is set).
    void FileSounds_Click();
    void lblSelectSound_Click();
    // A mouse button pressed over the race sound list (lstRaceSounds.ListIndex is the item under it).
    void lstRaceSounds_MouseDown(int Button, int Shift, float X, float Y);
    void tmrSound_Timer();
    void Form_MouseMove();

protected:
    void InitDesign() override;
    void Form_Load() override;
    void Form_Unload() override;
};

} // namespace qv
