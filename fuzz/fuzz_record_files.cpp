// Loading any bytes as the settings file and the racers file of a program folder.
#include "fakes.h"
#include "race_control/records.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One program folder for the whole run: building a Program and its folder per input would make the
    // file reads a small part of each run.
    static qv::test::TestBench bench;
    qv::Program& program = *bench.program;

    // Each input starts from the same records, since an empty settings file is replaced by the settings
    // in memory and those must not carry over from the previous input.
    program.Settings = qv::SettingsRecord{};
    program.Racers = qv::RacersRecord{};

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Removing the files first: a file truncated and rewritten is flushed to the disk on close by some
    // file systems, which made the runs a hundred times slower than the reads under test.
    for (const char* name : {"Kv40Settings.dat", "Racers.dat"}) {
        std::filesystem::remove(bench.folder.File(name));
        bench.folder.Write(name, bytes);
    }
    // The folder is writable and both files exist, so loading must neither fail nor read anything but
    // the bytes written: the records equal a plain decoding of them.
    qv::LoadSettingsFile(program, "Kv40Settings.dat", program.Settings);
    qv::LoadRacersFile(program, "Racers.dat", program.Racers);
    if (qv::SettingsImage(program.Settings) != qv::SettingsImage(qv::SettingsFromImage(bytes)) ||
        qv::RacersImage(program.Racers) != qv::RacersImage(qv::RacersFromImage(bytes)))
        __builtin_trap();

    // Saving writes the image over the start of the file and never shortens it: bytes past the image
    // keep their old values.
    const auto savedOver = [](const char* name, const std::string& before, const std::string& image) {
        const std::string tail = before.size() > image.size() ? before.substr(image.size()) : std::string();
        return bench.folder.Read(name) == image + tail;
    };
    const std::string settingsBefore = bench.folder.Read("Kv40Settings.dat");
    qv::SaveSettingsFile(program, "Kv40Settings.dat", program.Settings);
    if (!savedOver("Kv40Settings.dat", settingsBefore, qv::SettingsImage(program.Settings)))
        __builtin_trap();
    qv::SaveRacersFile(program, "Racers.dat", program.Racers);
    if (!savedOver("Racers.dat", bytes, qv::RacersImage(program.Racers)))
        __builtin_trap();
    return 0;
}
