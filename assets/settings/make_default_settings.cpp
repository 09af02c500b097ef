// Writes the installed program folder's first "Kv40Settings.dat": the settings record with fourteen
// distinct row colours, so that a new installation shows readable rows before any colour is picked.
// An existing file (the operator's settings) is left alone.
#include "race_control/records.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_default_settings FILE\n");
        return 2;
    }
    if (std::filesystem::exists(argv[1]))
        return 0;
    qv::SettingsRecord settings;
    // Light colours (0x00BBGGRR) under dark row text.
    const int32_t colours[qv::FlagCount] = {0x8080FF, 0x80FF80, 0xFF9090, 0x80FFFF, 0xFF80FF,
                                            0xFFFF80, 0xC8C8C8, 0x40A0FF, 0xFFC0C0, 0xB0FFB0,
                                            0xA0E0FF, 0xE0A0FF, 0xFFD0A0, 0xD0D0FF};
    for (int f = 1; f <= qv::FlagCount; ++f)
        settings.IDColor[f] = colours[f - 1];
    std::ofstream out(argv[1], std::ios::binary);
    out << qv::SettingsImage(settings);
    return out ? 0 : 1;
}
