#include "announcements/sound_form.h"

#include "common/text_files.h"
#include "core/program.h"

namespace qv {

const std::array<const char*, 16> RaceSoundTexts = {
    "Race Starts in 5 min", "Race Starts in 2 min", "Race Starts in 1 min", "Race Starts in 40 sec",
    "Race Starts in 20 sec", "Race Starts in 5 sec", "Get Ready", "Go",
    "Yellow Flag", "White Flag", "1 Minute Left", "5 Minutes Left",
    "Halfway thru the Race", "10 Seconds Left", "Race Over", "Checkered Flag",
};

frmKv40Sound::frmKv40Sound(Program& program) : Form(program, "Sounds") {}

void frmKv40Sound::InitDesign() {
    Caption = "Sounds";
    Frame1 = Frame{"Select car sounds:", true, true, kLightGrey};
    Frame2 = Frame{"Select sounds  to play:", true, true, kLightGrey};
    frmVoice = Frame{"Voice", true, true, kLightGrey};
    const char* captions[3] = {"Overall Best Lap:", "Each Lap:", "Personal Best Lap:"};
    for (int i = 0; i < 3; ++i) {
        fraSound[i] = Frame{captions[i], true, true, kLightGrey};
        chkPlay[i] = CheckBox{};
        lblSound[i] = Label{"", true, true, kWhite, kBlack, {}};
        cmdChange[i] = CommandButton{"Change", true, true, "Change wav file"};
        cmdTest[i] = CommandButton{"Test", true, true, "Test Sound"};
    }
    lblSelectSound = Label{"Instructions", true, true, kWhite, kRed, {}};
    lblInstruction = Label{};
    lstRaceSounds = ComboBox{};
    lstRaceSoundsSelected.fill(false);
    OptLapTimes = OptionButton{};
    OptLapTimes.Caption = "Lap Times";
    optBestLap = OptionButton{};
    optBestLap.Caption = "Best Lap Only";
    optOverallBest = OptionButton{};
    optOverallBest.Caption = "Overall Best Lap Time Only";
    voice = OptionGroup{};
    voice.Add(OptLapTimes);
    voice.Add(optBestLap);
    voice.Add(optOverallBest);
    chkAnnouncer = CheckBox{"Announcer", 0, true, true, {}};
    cmTestVoice = CommandButton{"Test Voice", true, true, {}};
    cmdOk = CommandButton{"&OK", true, true, {}};
    cmdCancel = CommandButton{"&Cancel", true, true, {}};
    cmdHelp = CommandButton{"&Help", true, true, {}};
    tmrSound = std::make_unique<WindowTimer>(program_.timers(), 333, false);
}

void frmKv40Sound::AddRaceWavFiles() {
    for (const char* text : RaceSoundTexts)
        lstRaceSounds.AddItem(text);
}

void frmKv40Sound::Form_Load() {
    try {
        AddRaceWavFiles();
        lblInstruction.Caption = "Click on \"Change\" Button to change Wav file then select wav file";
        FieldReader in(ReadFileBytes(program_.Path("\\KSSound\\KSSounds.dat")));
        SoundOptions& sounds = program_.Sounds;
        for (int i = 0; i < 3; ++i)
            sounds.LapSoundOn[i] = in.ReadInt16();
        for (int i = 0; i < 3; ++i)
            sounds.LapSoundFile[i] = in.ReadString();
        voice.Set(OptLapTimes, in.ReadBoolean() != 0);
        voice.Set(optBestLap, in.ReadBoolean() != 0);
        voice.Set(optOverallBest, in.ReadBoolean() != 0);
        int16_t announcer = in.ReadInt16();
        if (announcer < 0 || announcer > 2)
            throw EngineError(errInvalidPropertyValue);
        chkAnnouncer.Value = announcer;
        for (int n = 0; n < lstRaceSounds.ListCount(); ++n)
            sounds.RaceSoundOn[n] = in.ReadBoolean();
        for (int i = 0; i < 3; ++i) {
            if (sounds.LapSoundOn[i] < 0 || sounds.LapSoundOn[i] > 2)
                throw EngineError(errInvalidPropertyValue);
            chkPlay[i].Value = sounds.LapSoundOn[i];
        }
        for (int i = 0; i < 3; ++i)
            lblSound[i].Caption = sounds.LapSoundFile[i];
        for (int n = 0; n < lstRaceSounds.ListCount(); ++n)
            lstRaceSoundsSelected[n] = sounds.RaceSoundOn[n] == -1;
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
}

} // namespace qv
