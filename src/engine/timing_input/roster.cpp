#include "timing_input/roster.h"

#include "common/characters.h"
#include "common/file_layer.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "program/program.h"
#include "race_control/main_form.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// Index of the first entry with this ID, 0 when the table's used part (up to the first empty ID, at most
// MaxRosterIndex entries) does not hold it.
int FindRosterIndex(const Program& program, const std::string& ID) {
    const RosterTable& roster = program.Roster;
    for (int i = 1; i <= MaxRosterIndex; ++i) {
        if (roster[i].ID.empty())
            return 0;
        if (roster[i].ID == ID)
            return i;
    }
    return 0;
}

void GiveFlag(Program& program, int f, const std::string& ID) {
    program.FlagID[f] = ID;
    std::string name = GetRosterName(program, ID);
    program.Racers.RacerName[f] = name.empty() ? ID : name;
    program.Racers.RacerNameId[f] = static_cast<int16_t>(f);
    frmKv40Timer& main = program.MainForm();
    main.lblName[f].Caption = program.Racers.RacerName[f];
    // Outside a race no tick repaints the screen: the name shows now.
    main.Changed();
}

bool IsBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

} // namespace

int16_t GetRowForTransponder(Program& program, const std::string& ID) {
    for (int f = 1; f <= FlagCount; ++f) {
        if (program.FlagID[f] == ID)
            return static_cast<int16_t>(f);
    }
    const RaceState& race = program.Race;
    // Once the race is over its field is closed: a car first seen then (passings read while the race-end
    // boxes wait) would take a flag, a row of the race screen and a place in the racers record.
    if (race.RaceOver != 0)
        return 0;
    const int16_t base = program.Settings.LapBase;
    const int index = FindRosterIndex(program, ID);
    const int preferred = index > 0 ? program.Roster[index].PreferredFlag : 0;
    // Flag 14 is never given by preference.
    if (preferred >= 1 && preferred <= FlagCount - 1 && race.LapCount[preferred] == base) {
        GiveFlag(program, preferred, ID);
        program.Racers.RacerPreferredFlag[preferred] = static_cast<int16_t>(preferred);
        return static_cast<int16_t>(preferred);
    }
    for (int f = 1; f <= FlagCount; ++f) {
        if (race.LapCount[f] == base) {
            GiveFlag(program, f, ID);
            return static_cast<int16_t>(f);
        }
    }
    return 0;
}

std::string GetRosterRow(const Program& program, const std::string& ID) {
    const int index = FindRosterIndex(program, ID);
    return index > 0 ? std::to_string(program.Roster[index].PreferredFlag) : std::string("0");
}

std::string GetRosterName(const Program& program, const std::string& ID) {
    const int index = FindRosterIndex(program, ID);
    return index > 0 ? program.Roster[index].Name : std::string();
}

RosterEntry RosterEntryFromField(const std::string& field) {
    RosterEntry entry;
    entry.ID = field.substr(0, 7);
    entry.Name = field.size() > 8 ? field.substr(8) : std::string();
    // A preferred flag follows the first ";"; without one, a name that starts with a number (a car
    // number such as "7") names its flag by those characters.
    const size_t semicolon = entry.Name.find(';');
    const size_t start = semicolon == std::string::npos ? 0 : semicolon + 1;
    const std::string digits = start < entry.Name.size() ? entry.Name.substr(start, 3) : std::string();
    if (IsNumeric(digits)) {
        try {
            entry.PreferredFlag = CInt(CDbl(digits));
        } catch (const EngineError&) {
            entry.PreferredFlag = 0;
        }
    }
    if (semicolon != std::string::npos)
        entry.Name.resize(semicolon);
    return entry;
}

std::string RosterPath(const Program& program) {
    return program.Path("Names\\Racers_all.txt");
}

namespace {

// Adds the fields of one line, up to `limit` fields in all.
void AddLineFields(std::string line, std::vector<std::string>& fields, size_t limit) {
    if (line.size() > RosterLineLimit)
        line = LeftBytes(line, RosterLineLimit);
    if (IsBlankLine(line)) {
        fields.emplace_back();
        return;
    }
    // The line end is given back so that a comma at the end of the line still closes an empty field.
    line += "\r\n";
    FieldReader reader(std::move(line));
    while (fields.size() < limit && !reader.AtEnd()) {
        std::string field = reader.ReadString();
        // An open quote took the line end into its field.
        while (!field.empty() && (field.back() == '\r' || field.back() == '\n'))
            field.pop_back();
        fields.push_back(std::move(field));
    }
}

} // namespace

std::vector<std::string> ReadRosterFields(const std::string& bytes, size_t limit) {
    std::vector<std::string> fields;
    for (const std::string& line : SplitLines(bytes)) {
        if (fields.size() >= limit)
            break;
        AddLineFields(line, fields, limit);
    }
    return fields;
}

std::vector<std::string> ReadRosterFile(const std::string& path, size_t limit) {
    std::vector<std::string> fields;
    LineReader lines(path, RosterLineLimit);
    std::string line;
    while (fields.size() < limit && lines.Next(line))
        AddLineFields(std::move(line), fields, limit);
    return fields;
}

void LoadRoster(Program& program) {
    program.Roster = EmptyRoster();
    std::vector<std::string> fields;
    try {
        // Entries past the table's end would only be dropped: they are not read at all.
        fields = ReadRosterFile(RosterPath(program), MaxRosterIndex);
    } catch (const EngineError&) {
        return;
    }
    for (size_t i = 0; i < fields.size(); ++i)
        program.Roster[i + 1] = RosterEntryFromField(fields[i]);
}

} // namespace qv
