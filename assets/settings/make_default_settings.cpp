// Writes the installed program folder's first "Kv40Settings.dat" (the shipped settings: row colours under
// which every ID text is readable, a minimum lap time and a first lap that agree with their list positions,
// and the Formula 1 starting method chosen). An existing file (the operator's settings) is left alone,
// except one that earlier builds shipped: nobody chose those (a minimum lap time of 0 beside the "1" its
// list position shows, a first lap "0" shown beside the lap base of "1", a dark orange row that turned its
// ID text white, neither starting method chosen beside the start lights that Start runs), so they are
// replaced.
#include "race_control/records.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
std::vector<std::string> EarlierShippedImages() {
    qv::SettingsRecord earlier = qv::ShippedSettings();
    earlier.FormulaOneStart = 0;
    std::vector<std::string> images{qv::SettingsImage(earlier)};
    earlier.FirstLapIndex = 0;
    earlier.IDColor[8] = 0x40A0FF;
    images.push_back(qv::SettingsImage(earlier));
    earlier.MinLapTime = 0;
    images.push_back(qv::SettingsImage(earlier));
    return images;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_default_settings FILE\n");
        return 2;
    }
    if (std::filesystem::exists(argv[1])) {
        std::ifstream in(argv[1], std::ios::binary);
        const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<std::string> earlier = EarlierShippedImages();
        if (std::find(earlier.begin(), earlier.end(), held) == earlier.end())
            return 0;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << qv::SettingsImage(qv::ShippedSettings());
    return out ? 0 : 1;
}
