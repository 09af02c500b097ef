#include "timing_input/decoder.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/lap_counter.h"
#include "timing_input/roster.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace qv {

namespace {

constexpr int FieldsRead = 6; // fields 0..5; later fields are ignored

// Splits at TAB into at most FieldsRead fields; returns how many there are.
int SplitFields(std::string_view line, std::string_view (&fields)[FieldsRead]) {
    int count = 0;
    size_t start = 0;
    while (count < FieldsRead) {
        const size_t tab = line.find('\t', start);
        fields[count++] =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return count;
}

// The leading number of a field, or nothing when it is beyond what a number can hold.
std::optional<double> LeadingNumber(std::string_view field) {
    try {
        return Val(std::string(field));
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

// Seconds read into single precision, then milliseconds rounded half to even: the single-precision step
// is part of the result (12.3455 gives 12345 ms).
std::optional<int32_t> PassingTimeMs(std::string_view field) {
    const std::optional<double> value = LeadingNumber(field);
    if (!value || !(std::fabs(*value) <= FLT_MAX))
        return std::nullopt;
    const float seconds = static_cast<float>(*value);
    try {
        return CLng(static_cast<double>(seconds) * 1000.0);
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

int16_t Saturate16(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (value <= std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(value);
}

void Increment(int16_t& counter) {
    if (counter < std::numeric_limits<int16_t>::max())
        ++counter;
}

void CountHits(HitStatistics& stats, int flag, int16_t hits) {
    stats.LastHits[flag] = hits;
    if (hits < stats.MinHits[flag] || stats.MinHits[flag] == 0)
        stats.MinHits[flag] = hits;
    if (hits > stats.MaxHits[flag])
        stats.MaxHits[flag] = hits;
    if (hits == 1)
        Increment(stats.OneHitCount[flag]);
    else if (hits == 2)
        Increment(stats.TwoHitCount[flag]);
    else if (hits == 3)
        Increment(stats.ThreeHitCount[flag]);
}

} // namespace

void ParseRecord(Program& program, const std::string& line) {
    if (line.size() < 2)
        return;
    if (line[1] == '#')
        program.Race.InterfaceAlive = true;
    if (line[1] != '@')
        return;

    std::string_view fields[FieldsRead];
    const int count = SplitFields(line, fields);
    // Without a usable time there is no lap to count: the passing does not even take a flag.
    if (count < 5)
        return;
    const std::optional<int32_t> ms = PassingTimeMs(fields[4]);
    if (!ms)
        return;

    const int16_t flag = GetRowForTransponder(program, std::string(fields[3]));
    if (flag >= 1 && flag <= FlagCount && count >= 6) {
        // The statistics are updated before the lap counter, which shows them in the hits window.
        if (const std::optional<double> hits = LeadingNumber(fields[5]))
            CountHits(program.HitStats, flag, Saturate16(RoundHalfEven(*hits)));
    }
    CountLap(program, flag, *ms);
}

} // namespace qv
