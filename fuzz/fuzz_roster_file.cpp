// Loading any bytes as the roster "Names\Racers_all.txt": the lookup table and the roster editor's list.
#include "fakes.h"
#include "race_setup/roster_editor_form.h"
#include "timing_input/roster.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = "Names/Racers_all.txt";
    std::filesystem::remove(bench.folder.File(name));
    bench.folder.Write(name, bytes);

    // The file read line by line, stopping at the table's end, gives what the whole bytes give.
    qv::LoadRoster(program);
    const std::vector<std::string> fields = qv::ReadRosterFields(bytes, qv::MaxRosterIndex);
    for (int i = 1; i <= qv::MaxRosterIndex; ++i) {
        const qv::RosterEntry expected = static_cast<size_t>(i) <= fields.size()
                                             ? qv::RosterEntryFromField(fields[i - 1])
                                             : qv::RosterEntry{};
        const qv::RosterEntry& entry = program.Roster[i];
        if (entry.ID != expected.ID || entry.Name != expected.Name ||
            entry.PreferredFlag != expected.PreferredFlag)
            __builtin_trap();
    }
    qv::GetRowForTransponder(program, fields.empty() ? std::string() : fields.back().substr(0, 7));

    // No entry keeps more than the start of its line, whatever the line's length.
    for (const std::string& field : fields)
        if (field.size() > qv::RosterLineLimit)
            __builtin_trap();

    // The editor lists every entry the lookup would read, without a limit, and rewrites them one per line.
    program.AddRacer().Unload();
    qv::frmKv40AddRacer& editor = program.AddRacer();
    if (editor.lstRacers.Items() != qv::ReadRosterFields(bytes) || !bench.ui.messages.empty())
        __builtin_trap();
    return 0;
}
