/*
 * Lets the operator choose the lap sounds, race cues and voice options, try them out and store
 * them in the sounds file. Loading the window reads that file into program_.Sounds and from there
 * into the controls; OK copies the controls back and rewrites the file. Picking a lap sound takes
 * two steps: cmdChange_Click lists the wave files and notes which sound is being changed, then
 * FileSounds_Click puts the chosen name into that sound's label. Until OK, the new name lives in
 * the label alone.
 */
#include "announcements/sound_form.h"

#include "announcements/voice.h"
#include "common/errors.h"
#include "common/file_layer.h"
#include "common/letter_case.h"
#include "common/paths.h"
#include "common/text_files.h"
#include "program/program.h"
#include "race_control/main_form.h"

#include <algorithm>
#include <filesystem>

namespace qv {

// A text's position is its cue number, its row in the dialog's list and its place in the sounds
// file, and the text itself gives the wave file's name. Reordering or rewording an entry therefore
// affects all of these.
const std::array<const char*, RaceSoundCount> RaceSoundTexts = {
    "Race Starts in 5 min",
    "Race Starts in 2 min",
    "Race Starts in 1 min",
    "Race Starts in 40 sec",
    "Race Starts in 20 sec",
    "Race Starts in 5 sec",
    "Get Ready",
    "Go",
    "Yellow Flag",
    "White Flag",
    "1 Minute Left",
    "5 Minutes Left",
    "Halfway thru the Race",
    "10 Seconds Left",
    "Race Over",
    "Checkered Flag",
};

std::string RaceSoundFile(int n) {
    if (n == rsHalfway)
        return "halfway thru the race.wav";
    // The checked access throws std::out_of_range for a number outside the table; a negative one
    // turns into a huge index and throws as well.
    return std::string(RaceSoundTexts.at(static_cast<size_t>(n))) + ".wav";
}

namespace {

const char* const kSoundsFile = "\\KSSound\\KSSounds.dat";

bool FitsPattern(const std::string& name, const std::string& pattern) {
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    // Only a leading star acts as a wildcard, and the rest must be the end of the name: "*.Wav"
    // becomes ".wav" and accepts "GO.WAV". A star anywhere else is compared as a plain character.
    if (pattern[0] == '*') {
        const std::string tail = LowerCaseText(pattern.substr(1));
        const std::string lower = LowerCaseText(name);
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    }
    return EqualsNoCase(name, pattern);
}

} // namespace

void FileListBox::SetPath(const std::string& folder) {
    // Checked before Path changes, so a missing folder leaves the previous path, items and
    // selection as they were.
    if (!FolderExists(folder))
        throw EngineError(errPathNotFound);
    Path = folder;
    Refresh();
}

void FileListBox::SetPattern(const std::string& pattern) {
    Pattern = pattern;
    Refresh();
}

std::string FileListBox::FileName() const {
    if (ListIndex < 0 || ListIndex >= static_cast<int>(Items.size()))
        return std::string();
    return Items[static_cast<size_t>(ListIndex)];
}

void FileListBox::Refresh() {
    Items.clear();
    // The old index would point at some other name in the rebuilt list, so each refresh drops the
    // selection.
    ListIndex = -1;
    if (Path.empty())
        return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error-code overloads keep a folder that cannot be read from throwing: the walk ends and
    // the names found so far stay. An entry whose type cannot be determined is skipped in the same
    // way.
    for (fs::directory_iterator it(Path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        if (FitsPattern(name, Pattern))
            Items.push_back(name);
    }
    std::sort(Items.begin(), Items.end(), [](const std::string& a, const std::string& b) {
        const std::string la = LowerCaseText(a), lb = LowerCaseText(b);
        // Names that differ only in case fall back to a plain comparison, so their order does not
        // depend on the order in which the folder returns them.
        return la != lb ? la < lb : a < b;
    });
}

frmKv40Sound::frmKv40Sound(Program& program) : Form(program, "Sounds") {}

void frmKv40Sound::InitDesign() {
    Caption = "Sounds";
    Frame1 = Frame{"Select car sounds:", true, true, kLightGrey};
    Frame2 = Frame{"Select sounds  to play:", true, true, kLightGrey};
    frmVoice = Frame{"Voice", true, true, kLightGrey};
    // These positions match LapSoundOn and LapSoundFile, and with them the order of values in the
    // sounds file.
    const char* captions[3] = {"Overall Best Lap:", "Each Lap:", "Personal Best Lap:"};
    for (int i = 0; i < 3; ++i) {
        fraSound[i] = Frame{captions[i], true, true, kLightGrey};
        chkPlay[i] = CheckBox{};
        lblSound[i] = Label{"", true, true, kWhite, kBlack, {}};
        cmdChange[i] = CommandButton{"Change", true, true, "Change wav file"};
        cmdTest[i] = CommandButton{"Test", true, true, "Test Sound"};
    }
    FileSounds = FileListBox{};
    FileSounds.Visible = false;
    lblSelectSound = Label{"Instructions", true, true, kWhite, kRed, {}};
    lblInstruction = Label{};
    lstRaceSounds = ListBox{};
    lstRaceSounds.Columns = 4;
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
    tmrSound->OnTimer = [this] { tmrSound_Timer(); };
}

void frmKv40Sound::AddRaceWavFiles() {
    for (const char* text : RaceSoundTexts)
        lstRaceSounds.AddItem(text);
}

void frmKv40Sound::Form_Load() {
    try {
        // The list must be filled before the file is read, because the loops over the race sounds
        // below take their length from ListCount.
        AddRaceWavFiles();
        lblInstruction.Caption = "Click on \"Change\" Button to change Wav file then select wav file";
        // The values are read by position: three lap switches, three file names, three voice
        // choices, the announcer, then one switch per race sound. cmdOk_Click must write them in
        // the same order. They go straight into program_.Sounds, so a later Cancel does not bring
        // back what was there before the window loaded.
        FieldReader in(ReadFilePart(program_.Path(kSoundsFile), 0, OptionFileReadLimit));
        SoundOptions& sounds = program_.Sounds;
        for (int i = 0; i < 3; ++i)
            sounds.LapSoundOn[i] = in.ReadInt16();
        for (int i = 0; i < 3; ++i)
            sounds.LapSoundFile[i] = in.ReadString();
        voice.Set(OptLapTimes, in.ReadBoolean() != 0);
        voice.Set(optBestLap, in.ReadBoolean() != 0);
        voice.Set(optOverallBest, in.ReadBoolean() != 0);
        chkAnnouncer.SetValue(in.ReadInt16());
        for (int n = 0; n < lstRaceSounds.ListCount(); ++n)
            sounds.RaceSoundOn[n] = in.ReadBoolean();
        for (int i = 0; i < 3; ++i)
            chkPlay[i].SetValue(sounds.LapSoundOn[i]);
        for (int i = 0; i < 3; ++i)
            lblSound[i].Caption = sounds.LapSoundFile[i];
        for (int n = 0; n < lstRaceSounds.ListCount(); ++n)
            lstRaceSounds.SetSelected(n, sounds.RaceSoundOn[n] == -1);
    } catch (const std::exception& e) {
        // An error part way through leaves the values read so far in effect, while the controls
        // not yet reached keep their design state.
        program_.MsgBox(e.what());
    }
}

void frmKv40Sound::Form_Unload() {
    tmrSound->SetEnabled(false);
}

void frmKv40Sound::cmdOk_Click() {
    SoundOptions& sounds = program_.Sounds;
    for (int i = 0; i < 3; ++i)
        sounds.LapSoundFile[i] = lblSound[i].Caption;
    for (int i = 0; i < 3; ++i)
        sounds.LapSoundOn[i] = chkPlay[i].Value;
    // The whole text is built in memory first, one value per line in the order Form_Load reads it,
    // and then written in one call.
    std::string text;
    for (int i = 0; i < 3; ++i)
        text += FieldWriter().Number(sounds.LapSoundOn[i]).Line();
    for (int i = 0; i < 3; ++i)
        text += FieldWriter().String(sounds.LapSoundFile[i]).Line();
    text += FieldWriter().Boolean(OptLapTimes.Value).Line();
    text += FieldWriter().Boolean(optBestLap.Value).Line();
    text += FieldWriter().Boolean(optOverallBest.Value).Line();
    text += FieldWriter().Number(chkAnnouncer.Value).Line();
    for (int n = 0; n < lstRaceSounds.ListCount(); ++n) {
        sounds.RaceSoundOn[n] = lstRaceSounds.Selected(n) ? -1 : 0;
        text += FieldWriter().Boolean(sounds.RaceSoundOn[n] == -1).Line();
    }
    // A file that cannot be written is reported and the dialog stays open with the operator's choices,
    // which are in effect for this run.
    try {
        WriteFileBytes(program_.Path(kSoundsFile), text);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
        return;
    }
    Unload();
}

void frmKv40Sound::cmdCancel_Click() {
    // The controls are dropped without being copied to program_.Sounds, so file names and ticks
    // changed since loading have no effect.
    Unload();
}

void frmKv40Sound::cmdHelp_Click() {
    program_.MainForm().mnuHelpContent_Click();
}

void frmKv40Sound::cmTestVoice_Click() {
    SayRunningOrder(program_);
}

void frmKv40Sound::cmdChange_Click(int Index) {
    if (Index < 0 || Index > 2)
        return;
    try {
        lblSelectSound.Visible = true;
        lblSelectSound.Caption = "Select\r\n" + fraSound[Index].Caption;
        lblInstruction.Visible = false;
        FileSounds.SetPath(program_.Path("\\KSSound"));
        FileSounds.SetPattern("*.Wav");
        FileSounds.Visible = true;
        // Set last, after the folder has been listed: if SetPath throws, the index still names the
        // sound chosen before and FileSounds_Click cannot assign a file to the new one.
        program_.Sounds.ChangeSoundIndex = static_cast<int16_t>(Index);
    } catch (const std::exception& e) {
        program_.MsgBox(e.what());
    }
    Changed();
}

void frmKv40Sound::FileSounds_Click() {
    const std::string name = FileSounds.FileName();
    if (name.empty())
        return;
    const int index = program_.Sounds.ChangeSoundIndex;
    // The index is kept in program_.Sounds and not in this window, so it is checked again before
    // it is used on the three labels.
    if (index < 0 || index > 2)
        return;
    lblSound[index].Caption = ProperCase(name);
    Changed();
}

void frmKv40Sound::lblSelectSound_Click() {
    lblInstruction.Visible = true;
    lblSelectSound.Caption = "Instructions";
    // Only the list is hidden; a name already picked stays in its label.
    FileSounds.Visible = false;
    Changed();
}

void frmKv40Sound::cmdTest_Click(int Index) {
    if (Index < 0 || Index > 2)
        return;
    if (lblSound[Index].Caption.empty()) {
        program_.MsgBox("Select Sound File");
        return;
    }
    // The highlight lasts 333 ms from the last test.
    tmrSound->SetEnabled(false);
    // The test plays the name shown in the label, so a newly picked file can be heard before OK
    // stores it.
    fraSound[Index].BackColor = kGreen;
    tmrSound->SetEnabled(true);
    Changed();
    program_.sound().PlayWav(lblSound[Index].Caption, 0);
    if (FileSounds.Visible) {
        // Clicking the test button may take the keyboard focus from the open file list, so the
        // list asks for it back and the operator can go on choosing.
        FileSounds.FocusRequested = true;
        Changed();
    }
}

void frmKv40Sound::tmrSound_Timer() {
    // The tick is not told which sound was tested, so it resets all three frames. The timer is not
    // stopped here; Form_Unload does that.
    for (Frame& frame : fraSound)
        frame.BackColor = kLightGrey;
    Changed();
}

void frmKv40Sound::lstRaceSounds_MouseDown(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
    // Over the list but on no item: there is nothing to try.
    if (lstRaceSounds.ListIndex() < 0)
        return;
    // The item's own text names the file, as typed in the list: for the halfway item that differs in case
    // from the name the race asks for (RaceSoundFile), which the case-blind file lookup does not mind.
    program_.sound().PlayWav(lstRaceSounds.Text() + ".wav", 0);
}

void frmKv40Sound::Form_MouseMove() {
    program_.ui().SetMousePointer(MousePointer::Default);
}

} // namespace qv
