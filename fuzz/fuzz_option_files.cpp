// Loading any bytes as the sound options "KSSounds.dat", the race format "Kv40RaceFormatSettings.dat" and
// the lag mode "Kv40RaceLag.dat", through the dialogs and the caption that read them.
#include "announcements/sound_form.h"
#include "common/text_files.h"
#include "fakes.h"
#include "race_control/caption.h"
#include "race_control/main_form.h"
#include "race_setup/race_format_form.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

void Replace(const qv::test::TempFolder& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::remove(folder.File(name));
    folder.Write(name, bytes);
}

bool IsCheckBoxValue(int16_t value) {
    return value >= 0 && value <= 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bench.ui.messages.clear();

    // Sound options: whatever the file holds, the boxes show check-box values, and OK writes 26 lines.
    Replace(bench.folder, "KSSound/KSSounds.dat", bytes);
    program.SoundForm().Unload();
    qv::frmKv40Sound& sound = program.SoundForm();
    for (const qv::CheckBox& box : sound.chkPlay)
        if (!IsCheckBoxValue(box.Value))
            __builtin_trap();
    if (!IsCheckBoxValue(sound.chkAnnouncer.Value) || sound.lstRaceSounds.ListCount() != qv::RaceSoundCount)
        __builtin_trap();
    sound.cmdOk_Click();
    if (qv::SplitLines(bench.folder.Read("KSSound/KSSounds.dat")).size() != 26)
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
