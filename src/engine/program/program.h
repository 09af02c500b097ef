// The program context: shared records, race state, options, the outside components and the windows.
#pragma once

#include "announcements/sound_options.h"
#include "core/common_dialog.h"
#include "core/interfaces.h"
#include "race_control/race_screen.h"
#include "race_control/race_state.h"
#include "race_control/records.h"
#include "race_setup/race_format.h"
#include "timing_input/hit_statistics.h"
#include "timing_input/timing_state.h"

#include <array>
#include <memory>
#include <string>

namespace qv {

class frmKv40Timer;
class frmMinimumWarning;
class frmOptions;
class frmKv40RaceFormat;
class frmKv40Sound;
class frmHits;
class frmKv40ViewLaps;
class frmKv40Summary;
class frmKv40Settings;
class frmKv40AddRacer;
class frmAddModifyID_Name;
class frmAutoSearch;
class frmKv40Countdown;
class frmKv40Formula1;
class DX7Sound;
class frmKv40About;
class frmKv40Browser;
class frmSendCommand;

// The title message boxes show when they give none of their own.
inline const char* const ProgramTitle = "Quorvel690";

class Program {
public:
    Program(std::string folder, Platform platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The program folder and the names inside it (backslashes allowed, matched without regard to case).
    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& name) const;

    Ui& ui() { return *platform_.ui; }
    TimerHost* timers() { return platform_.timers; }
    RaceTimer& raceTimer() { return *platform_.raceTimer; }
    SoundPlayer& sound() { return *platform_.sound; }
    Speech& speech() { return *platform_.speech; }
    SerialPort& serial() { return *platform_.serial; }
    Printer& printer() { return *platform_.printer; }
    Clock& clock() { return *platform_.clock; }
    Random& random() { return *platform_.random; }
    HelpViewer& help() { return *platform_.help; }

    // A plain message box with the program title.
    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                     MsgIcon icon = MsgIcon::None, const std::string& title = std::string());
    // Tells the operator that a file was not written, naming it and the error.
    void FileNotSaved(const std::string& path, const std::string& error);

    // Shared state for the whole run.
    SettingsRecord Settings;
    RacersRecord Racers;
    RaceState Race;
    RaceScreenTexts ScreenTexts; // the race screen's time texts, kept while their numbers stay
    RaceFormat Format;
    SoundOptions Sounds;
    std::array<int16_t, 21> CuePlayed{}; // race cues played in this race (-1)
    HitStatistics HitStats;              // hit statistics of the passings
    PerFlag<std::string> FlagID;         // transponder ID holding each flag, empty = free
    RosterTable Roster = EmptyRoster();  // transponder lookup table, entries 1..500
    TimingInputState Timing;             // serial line buffer, race-clock seconds, demo cars
    std::string RaceTitle;
    std::string SortLabel;         // the summary window's sort description, kept across its unloads
    std::string SummaryFileTitle;  // the first line of the summary window's last export
    bool LapsSortedByTime = false; // the lap-times window shows laps sorted by time
    std::string LagMode;
    double SpeedMultiplier = 0;

    // The windows. Touching one loads it hidden when it is not loaded, as the window system does.
    frmKv40Timer& MainForm();
    frmMinimumWarning& MinimumWarning();
    frmOptions& Options();
    frmKv40RaceFormat& RaceFormatForm();
    frmKv40Sound& SoundForm();
    frmHits& Hits();
    frmKv40ViewLaps& ViewLaps();
    frmKv40Summary& Summary();
    frmKv40Settings& SettingsForm();
    frmKv40AddRacer& AddRacer();
    frmAddModifyID_Name& AddModifyIDName();
    frmAutoSearch& AutoSearch();
    frmKv40About& About();
    frmSendCommand& SendCommand();
    frmHits& HitsObject();
    frmSendCommand& SendCommandObject();
    frmKv40About& AboutObject();
    frmKv40Browser& Browser();
    frmKv40Browser& BrowserObject();

    // The same windows without loading them (for views and for tests that look without touching).
    frmOptions& OptionsObject();
    frmKv40RaceFormat& RaceFormatObject();
    frmKv40Sound& SoundFormObject();
    frmKv40ViewLaps& ViewLapsObject();
    frmKv40Summary& SummaryObject();
    frmMinimumWarning& MinimumWarningObject();
    frmKv40Settings& SettingsFormObject();
    frmKv40AddRacer& AddRacerObject();
    frmAddModifyID_Name& AddModifyIDNameObject();
    frmAutoSearch& AutoSearchObject();

    // Announcements: the start-delay countdown and the start lights (each shown modal from the Start
    // button, the countdown opening the lights), the announcer's marks, and the sound player's buffer
    // pool when the program plays through its own pool (null when the platform brings a sound player).
    frmKv40Countdown& Countdown();
    frmKv40Formula1& Formula1();
    frmKv40Countdown& CountdownObject();
    frmKv40Formula1& Formula1Object();
    AnnouncerState Announcer;
    DX7Sound* SoundPool() { return soundPool_.get(); }

    // The main window's common dialog control (open and colour dialogs), shared by several commands.
    CommonDialog cDlg1;

private:
    std::string folder_;
    Platform platform_;
    std::unique_ptr<frmKv40Timer> mainForm_;
    std::unique_ptr<frmMinimumWarning> minimumWarning_;
    std::unique_ptr<frmOptions> options_;
    std::unique_ptr<frmKv40RaceFormat> raceFormat_;
    std::unique_ptr<frmKv40Sound> soundForm_;
    std::unique_ptr<frmHits> hits_;
    std::unique_ptr<frmKv40ViewLaps> viewLaps_;
    std::unique_ptr<frmKv40Summary> summary_;
    std::unique_ptr<frmKv40Settings> settingsForm_;
    std::unique_ptr<frmKv40AddRacer> addRacer_;
    std::unique_ptr<frmAddModifyID_Name> addModifyIDName_;
    std::unique_ptr<frmAutoSearch> autoSearch_;
    std::unique_ptr<frmKv40Countdown> countdown_;
    std::unique_ptr<frmKv40Formula1> formula1_;
    std::unique_ptr<DX7Sound> soundPool_;
    std::unique_ptr<frmKv40About> about_;
    std::unique_ptr<frmKv40Browser> browser_;
    std::unique_ptr<frmSendCommand> sendCommand_;
};

} // namespace qv
