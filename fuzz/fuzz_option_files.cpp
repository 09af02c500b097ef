// Loading any bytes as the sound options "KSSounds.dat", the race format "Kv40RaceFormatSettings.dat" and
// the lag mode "Kv40RaceLag.dat", through the dialogs and the caption that read them.
#include "announcements/sound_form.h"
#include "common/text_files.h"
#include "fakes.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_setup/race_format_form.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void Replace(const qv::test::TempFolder& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::remove(folder.File(name));
    folder.Write(name, bytes);
}

bool IsCheckBoxValue(int16_t value) {
    return value >= 0 && value <= 2;
}

// What the sound dialog shows of the options it writes.
struct SoundDialog {
    std::vector<int16_t> values; // the three play boxes, the announcer, the voice options, the race sounds
    std::vector<std::string> names;
};

SoundDialog Shown(const qv::frmKv40Sound& sound) {
    SoundDialog shown;
    for (int i = 0; i < 3; ++i) {
        shown.values.push_back(sound.chkPlay[i].Value);
        shown.names.push_back(sound.lblSound[i].Caption);
    }
    shown.values.push_back(sound.chkAnnouncer.Value);
    for (const qv::OptionButton* option : {&sound.OptLapTimes, &sound.optBestLap, &sound.optOverallBest})
        shown.values.push_back(option->Value ? 1 : 0);
    for (int n = 0; n < sound.lstRaceSounds.ListCount(); ++n)
        shown.values.push_back(sound.lstRaceSounds.Selected(n) ? 1 : 0);
    return shown;
}

// The dialog read back from what OK wrote shows what it showed. A name with a double quote inside (only a
// field read without quotes can hold one) has no written form in these files, which put no quote inside
// quotes; it comes back cut at that quote.
bool SameAsWritten(const SoundDialog& before, const SoundDialog& after) {
    if (before.values != after.values)
        return false;
    for (size_t i = 0; i < before.names.size(); ++i) {
        const size_t quote = before.names[i].find('"');
        if (after.names[i] != before.names[i].substr(0, quote))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bench.ui.messages.clear();

    // Sound options: whatever the file holds, the boxes show check-box values, and OK writes them one field
    // a line. A sound name is kept as it was read, also with line ends inside its quotes (the file's fields
    // end at a comma or a line end outside quotes, and a wave file of the sound folder may have such a
    // name); each one adds a line to the 26, and the file read back shows the dialog as it was.
    Replace(bench.folder, "KSSound/KSSounds.dat", bytes);
    program.SoundForm().Unload();
    qv::frmKv40Sound& sound = program.SoundForm();
    for (const qv::CheckBox& box : sound.chkPlay)
        if (!IsCheckBoxValue(box.Value))
            __builtin_trap();
    if (!IsCheckBoxValue(sound.chkAnnouncer.Value) || sound.lstRaceSounds.ListCount() != qv::RaceSoundCount)
        __builtin_trap();
    const SoundDialog before = Shown(sound);
    sound.cmdOk_Click();
    size_t nameLineEnds = 0;
    for (const std::string& name : before.names)
        nameLineEnds += static_cast<size_t>(std::count(name.begin(), name.end(), '\n'));
    if (qv::SplitLines(bench.folder.Read("KSSound/KSSounds.dat")).size() != 26 + nameLineEnds)
        __builtin_trap();
    program.SoundForm().Unload();
    if (!SameAsWritten(before, Shown(program.SoundForm())))
        __builtin_trap();

    // Race format: the lists keep positions inside them, the demo box a check-box value.
    Replace(bench.folder, "Kv40RaceFormatSettings.dat", bytes);
    program.RaceFormatForm().Unload();
    qv::frmKv40RaceFormat& format = program.RaceFormatForm();
    for (const qv::ComboBox* list : {&format.cmbSelectTime, &format.cmbSelectNoOfLaps, &format.cmbQualifyLaps,
                                     &format.cmbQualifyMinutes})
        if (list->ListIndex() < -1 || list->ListIndex() >= list->ListCount())
            __builtin_trap();
    if (!IsCheckBoxValue(format.chkDemo.Value))
        __builtin_trap();

    // Lag mode: its first item, within the bound, becomes the header outside practice.
    Replace(bench.folder, "Kv40RaceLag.dat", bytes);
    program.LagMode.clear();
    qv::UpdateRaceCaption(program);
    std::string expected;
    try {
        qv::FieldReader first(bytes.substr(0, qv::LagModeReadLimit));
        expected = first.ReadString();
    } catch (const qv::EngineError&) {
    }
    if (program.LagMode != expected || program.LagMode.size() > qv::LagModeReadLimit)
        __builtin_trap();
    if (!format.optPractice.Value && program.MainForm().lblLag.Caption != expected)
        __builtin_trap();
    return 0;
}
