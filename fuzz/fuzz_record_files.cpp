// Loading any bytes as the settings file and the racers file of a program folder.
#include "fakes.h"
#include "race_control/records.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // One program folder for the whole run: building a Program and its folder per input would make the
    // file reads a small part of each run.
    static qv::test::TestBench bench;
    qv::Program &program = *bench.program;

    // Each input starts from the same records, since an empty settings file is replaced by the settings
    // in memory and those must not carry over from the previous input.
    program.Settings = qv::SettingsRecord{};
    program.Racers = qv::RacersRecord{};

    const std::string bytes(reinterpret_cast<const char *>(data), size);
    bench.folder.Write("Kv40Settings.dat", bytes);
    bench.folder.Write("Racers.dat", bytes);
    // The folder is writable and both files exist, so loading must neither fail nor read anything but
    // the bytes written: the records equal a plain decoding of them.
    qv::LoadSettingsFile(program, "Kv40Settings.dat", program.Settings);
    qv::LoadRacersFile(program, "Racers.dat", program.Racers);
    if (qv::SettingsImage(program.Settings) != qv::SettingsImage(qv::SettingsFromImage(bytes)) ||
        qv::RacersImage(program.Racers) != qv::RacersImage(qv::RacersFromImage(bytes)))
        __builtin_trap();

    // The records now hold what the files said: saving them again must work on the same folder.
    qv::SaveSettingsFile(program, "Kv40Settings.dat", program.Settings);
    qv::SaveRacersFile(program, "Racers.dat", program.Racers);
    return 0;
}
