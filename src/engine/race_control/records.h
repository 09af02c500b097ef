// The settings and racers records and their packed record files "Kv40Settings.dat" and "Racers.dat".
#pragma once

#include "race_control/race_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class Program;

struct SettingsRecord {
    int16_t TrackLength = 0;
    int16_t TrackLengthIndex = 0;
    std::string ScaleText;
    int16_t ScaleFactor = 0;
    int16_t ScaleIndex = 0;
    float MinLapTime = 0;
    int16_t MinLapIndex = 0;
    int16_t StartDelay = 0;
    int16_t StartDelayIndex = 0;
    int16_t ComPort = 0;
    int16_t ComPortIndex = 0;
    int16_t LapBase = 0;
    int16_t FirstLapIndex = 0;
    PerFlag<int32_t> IDColor{}; // flags 1..14, 0x00BBGGRR
    std::string TrackName;
    int16_t UseAMB20 = 0;
    int16_t UseQuorvel = 0;
    int16_t FormulaOneStart = 0;
    int16_t InstantStart = 0;
    int16_t AutoSave = 0;
    int16_t AutoPrint = 0;
    int16_t SpareOption = 0;
    int16_t DemoMode = 0;
};

// Demo mode is the value -1 (true) alone: the "Demo" label, the settings dialog, the caption, the port and
// the race tick all go by it, so a file holding another value races on the serial link and says so
// everywhere.
inline bool InDemoMode(const SettingsRecord& settings) {
    return settings.DemoMode == -1;
}

struct RacersRecord {
    PerFlag<std::string> RacerName;
    PerFlag<int16_t> RacerNameId{};
    PerFlag<int16_t> RacerPreferredFlag{};
};

// Record images (packed, little-endian, strings with a 16-bit length).
std::string SettingsImage(const SettingsRecord& record);
std::string RacersImage(const RacersRecord& record);
// Reading an image never reads past the data: fields beyond its end read as zero, strings as empty.
SettingsRecord SettingsFromImage(const std::string& bytes);
RacersRecord RacersFromImage(const std::string& bytes);
// The longest images (every string at the largest 16-bit length): the loaders read no further.
constexpr size_t SettingsImageLimit = 102 + 2 * 0xFFFF;
constexpr size_t RacersImageLimit = 84 + 14 * 0xFFFF;

// 1 when the file exists and holds at least one byte, 0 when it is empty, -1 when its length cannot be
// had. A name whose second character is ':' is a full path, any other is under the program folder.
int16_t FileStatus(Program& program, const std::string& fileName);

// Write the record image from the file's first byte without shortening the file. Throw on failure.
void SaveSettingsFile(Program& program, const std::string& fileName, const SettingsRecord& record);
void SaveRacersFile(Program& program, const std::string& fileName, const RacersRecord& record);
// Writes the settings in memory as "Kv40Settings.dat" when the named file is missing or empty, then
// reads the named file. Throws on failure.
void LoadSettingsFile(Program& program, const std::string& fileName, SettingsRecord& record);
// Reads the racers file (creating an empty one when missing); each failing step is skipped.
void LoadRacersFile(Program& program, const std::string& fileName, RacersRecord& record);
void WriteDefaultSettings(Program& program);

// The settings a new program folder is shipped with: fourteen row colours on which every row's ID text is
// readable, a minimum lap time and a lap base that are the ones the options lists show at their stored
// positions, so that the caption and the dialog name what the lap counter applies, and the Formula 1
// starting method chosen, the start that Start runs. Everything else is the zero record.
SettingsRecord ShippedSettings();

} // namespace qv
