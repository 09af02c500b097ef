#include "race_control/records.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/paths.h"
#include "common/records.h"
#include "program/program.h"

namespace qv {

std::string SettingsImage(const SettingsRecord& r) {
    RecordWriter w;
    w.Int16(r.TrackLength);
    w.Int16(r.TrackLengthIndex);
    w.String(r.ScaleText);
    w.Int16(r.ScaleFactor);
    w.Int16(r.ScaleIndex);
    w.Single(r.MinLapTime);
    w.Int16(r.MinLapIndex);
    w.Int16(r.StartDelay);
    w.Int16(r.StartDelayIndex);
    w.Int16(r.ComPort);
    w.Int16(r.ComPortIndex);
    w.Int16(r.LapBase);
    w.Int16(r.FirstLapIndex);
    for (int f = 1; f <= FlagCount; ++f)
        w.Int32(r.IDColor[f]);
    w.String(r.TrackName);
    w.Int16(r.UseAMB20);
    w.Int16(r.UseQuorvel);
    w.Int16(r.FormulaOneStart);
    w.Int16(r.InstantStart);
    w.Int16(r.AutoSave);
    w.Int16(r.AutoPrint);
    w.Int16(r.SpareOption);
    w.Int16(r.DemoMode);
    return w.Bytes();
}

SettingsRecord SettingsFromImage(const std::string& bytes) {
    RecordReader in(bytes);
    SettingsRecord r;
    r.TrackLength = in.Int16();
    r.TrackLengthIndex = in.Int16();
    r.ScaleText = in.String();
    r.ScaleFactor = in.Int16();
    r.ScaleIndex = in.Int16();
    r.MinLapTime = in.Single();
    r.MinLapIndex = in.Int16();
    r.StartDelay = in.Int16();
    r.StartDelayIndex = in.Int16();
    r.ComPort = in.Int16();
    r.ComPortIndex = in.Int16();
    r.LapBase = in.Int16();
    r.FirstLapIndex = in.Int16();
    for (int f = 1; f <= FlagCount; ++f)
        r.IDColor[f] = in.Int32();
    r.TrackName = in.String();
    r.UseAMB20 = in.Int16();
    r.UseQuorvel = in.Int16();
    r.FormulaOneStart = in.Int16();
    r.InstantStart = in.Int16();
    r.AutoSave = in.Int16();
    r.AutoPrint = in.Int16();
    r.SpareOption = in.Int16();
    r.DemoMode = in.Int16();
    return r;
}

std::string RacersImage(const RacersRecord& r) {
    RecordWriter w;
    for (int f = 1; f <= FlagCount; ++f)
        w.String(r.RacerName[f]);
    for (int f = 1; f <= FlagCount; ++f)
        w.Int16(r.RacerNameId[f]);
    for (int f = 1; f <= FlagCount; ++f)
        w.Int16(r.RacerPreferredFlag[f]);
    return w.Bytes();
}

RacersRecord RacersFromImage(const std::string& bytes) {
    RecordReader in(bytes);
    RacersRecord r;
    for (int f = 1; f <= FlagCount; ++f)
        r.RacerName[f] = in.String();
    for (int f = 1; f <= FlagCount; ++f)
        r.RacerNameId[f] = in.Int16();
    for (int f = 1; f <= FlagCount; ++f)
        r.RacerPreferredFlag[f] = in.Int16();
    return r;
}

namespace {

std::string RecordPath(Program& program, const std::string& fileName) {
    // A drive-letter name is a full path, and so is an absolute path of this system.
    if (IsFullPath(fileName))
        return ResolvePath(fileName);
    return program.Path("\\" + fileName);
}

} // namespace

int16_t FileStatus(Program& program, const std::string& fileName) {
    long long length = -1;
    SkipOnError([&] { length = FileLength(RecordPath(program, fileName)); });
    if (length == 0)
        return 0;
    if (length > 0)
        return 1;
    return -1;
}

void SaveSettingsFile(Program& program, const std::string& fileName, const SettingsRecord& record) {
    OverwriteFileStart(RecordPath(program, fileName), SettingsImage(record));
}

void SaveRacersFile(Program& program, const std::string& fileName, const RacersRecord& record) {
    OverwriteFileStart(RecordPath(program, fileName), RacersImage(record));
}

void WriteDefaultSettings(Program& program) {
    SaveSettingsFile(program, "Kv40Settings.dat", program.Settings);
}

void LoadSettingsFile(Program& program, const std::string& fileName, SettingsRecord& record) {
    int16_t status = FileStatus(program, fileName);
    if (status == 0 || status == -1)
        WriteDefaultSettings(program);
    record = SettingsFromImage(ReadFilePart(RecordPath(program, fileName), 0, SettingsImageLimit));
}

void LoadRacersFile(Program& program, const std::string& fileName, RacersRecord& record) {
    const std::string path = RecordPath(program, fileName);
    // Opening for binary reading creates the file when it is missing; whatever else is there is left as it
    // is (a named pipe or a device is neither read nor written).
    SkipOnError([&] {
        if (FileLength(path) < 0)
            OverwriteFileStart(path, std::string());
    });
    SkipOnError([&] { record = RacersFromImage(ReadFilePart(path, 0, RacersImageLimit)); });
}

SettingsRecord ShippedSettings() {
    SettingsRecord settings;
    // Light colours (0x00BBGGRR) under dark row text. A row's ID text turns white for good when its own
    // colour value is under 0x777777, and in a race every flag's colour passes through every row: so every
    // colour stays at or over that value (blue byte 0x80 or more), and the ID text is dark in every row.
    const int32_t colours[FlagCount] = {0x8080FF, 0x80FF80, 0xFF9090, 0x80FFFF, 0xFF80FF, 0xFFFF80, 0xC8C8C8,
                                        0x80B0FF, 0xFFC0C0, 0xB0FFB0, 0xA0E0FF, 0xE0A0FF, 0xFFD0A0, 0xD0D0FF};
    for (int f = 1; f <= FlagCount; ++f)
        settings.IDColor[f] = colours[f - 1];
    // Position 0 of the minimum lap list reads "1": the lap counter takes the list's text, the caption the
    // stored number, and the two must be the same second.
    settings.MinLapIndex = 0;
    settings.MinLapTime = 1;
    // Position 1 of the first lap list reads "1", the one that gives lap base 0.
    settings.LapBase = 0;
    settings.FirstLapIndex = 1;
    // The start lights run whenever the instant start is not chosen; the Options dialog shows it so.
    settings.FormulaOneStart = -1;
    settings.InstantStart = 0;
    return settings;
}

} // namespace qv
