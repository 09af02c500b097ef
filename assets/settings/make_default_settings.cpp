// Writes the installed program folder's first "Kv40Settings.dat" (the shipped settings: readable row colours
// and a minimum lap time that agrees with its list position). An existing file (the operator's settings) is
// left alone, except the one earlier builds shipped, whose minimum lap time of 0 disagreed with the "1" its
// list position shows: nobody chose that one, so it is replaced.
#include "race_control/records.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_default_settings FILE\n");
        return 2;
    }
    qv::SettingsRecord earlier = qv::ShippedSettings();
    earlier.MinLapTime = 0;
    if (std::filesystem::exists(argv[1])) {
        std::ifstream in(argv[1], std::ios::binary);
        const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (held != qv::SettingsImage(earlier))
            return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << qv::SettingsImage(qv::ShippedSettings());
    return out ? 0 : 1;
}
