/*
 * Builds the summary as TAB separated text and writes it to new, daily or lap files.
 * WriteSummaryBody brings the racer count and crash figures up to date in the shared race state,
 * then asks SummaryLineCells for each position; that turns the position into a flag and reads the
 * race's arrays by it. SaveLapsFileAuto puts the same block in front of a lap table.
 * SaveSummaryToFile and AppendSummaryToFile let write errors through to the caller, while
 * SaveLapsFileAuto reports them itself.
 */
#include "race_results/summary_files.h"

#include "common/characters.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/file_layer.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"

#include <algorithm>

namespace qv {

namespace {

const char* const kCrLf = "\r\n";
const char* const kEndLine = "---------------------------END---------------------------------------------";

// Names are cut and filled up by characters, so that an accented name keeps the columns of the others.
std::string Cut(const std::string& name, size_t width) {
    return PadCharacters(name, width);
}

} // namespace

std::string WriteSummaryHeader(Program& program) {
    std::string out = program.RaceTitle + GeneralDate(program.clock().Now()) + kCrLf;
    out += "pos\t" + Cut("Name", 16) + "\tLaps\tTime    \tLag1st\tLag\tBest\tAVG\tMedian\tCrash\tCrash%\t";
    out += kCrLf;
    return out;
}

std::string WriteSummaryBody(Program& program) {
    RaceState& race = program.Race;
    race.ActiveRacerCount = CountActiveRacers(program);
    // Must come before the lines are built, since SummaryLineCells only reads the crash counts and
    // percentages.
    ComputeCrashStats(program);
    std::string out = WriteSummaryHeader(program);
    for (int k = 1; k <= race.ActiveRacerCount; ++k) {
        std::array<std::string, 11> cells = SummaryLineCells(program, k);
        // Only the report pads the name; SummaryLineCells hands it over whole.
        cells[1] = Cut(cells[1], 16);
        for (const std::string& cell : cells)
            out += cell + "\t";
        out += kCrLf;
    }
    return out;
}

std::array<std::string, 6> SummaryTimeCells(Program& program, int flag) {
    const RaceState& race = program.Race;
    return {FormatMsTime(race.RaceTimeMs[flag]),
            race.LagFirstText[flag],
            race.LagBehindText[flag],
            Format(race.BestLapMs[flag] / 1000.0, "0.00"),
            Format(race.AverageLap[flag], "0.00"),
            MedianCell(race.MedianText[flag])};
}

std::array<std::string, 11> SummaryLineCells(Program& program, int position) {
    const RaceState& race = program.Race;
    const int f = ResultFlag(program, position);
    std::array<std::string, 11> cells{PrintForm(position), program.Racers.RacerName[f],
                                      PrintForm(race.LapCount[f])};
    const std::array<std::string, 6> times = SummaryTimeCells(program, f);
    // The six time cells fill places 3 to 8, between the lap count at 2 and the crash figures at 9
    // and 10. Changing the size of either array means moving these places too.
    std::copy(times.begin(), times.end(), cells.begin() + 3);
    cells[9] = PrintForm(race.CrashCount[f]);
    cells[10] = PrintForm(race.CrashPercent[f]);
    return cells;
}

std::string MedianCell(const std::string& median) {
    // An empty median stays an empty cell, so that it cannot be mistaken for a median of 0.00.
    return median.empty() ? std::string() : Format(ValGrouped(median), "0.00");
}

void SaveSummaryToFile(Program& program, const std::string& path) {
    WriteFileBytes(path, WriteSummaryBody(program), false);
}

void AppendSummaryToFile(Program& program, const std::string& path) {
    WriteFileBytes(path, WriteSummaryBody(program), true);
}

std::string DailySummaryPath(Program& program) {
    // The name changes with the program clock's day, so blocks appended on one day gather in one
    // file.
    return program.Path("\\Data\\SummaryAllToday_" + DayFileDate(program.clock().Now()) + ".txt");
}

void SaveLapsFileAuto(Program& program, const std::string& path) {
    RaceState& race = program.Race;
    try {
        // The stamp is made only once; a stamp the race already has is kept.
        if (race.RaceStamp.empty())
            race.RaceStamp = RaceStampText(program.clock().Now(), '_');
        // The report is built whole before the file is touched: a failure on the way (a lap number
        // beyond the table) or while writing leaves an earlier report of that name as it was.
        program.ui().SetMousePointer(MousePointer::Hourglass);
        race.ActiveRacerCount = CountActiveRacers(program);
        std::string out = WriteSummaryBody(program);
        out += kCrLf;
        out += "Laps\t";
        for (int k = 1; k <= race.ActiveRacerCount; ++k)
            out += Cut(program.Racers.RacerName[ResultFlag(program, k)], 7) + "\t";
        out += kCrLf;
        if (race.ActiveRacerCount > 0) {
            // The table has no length set beforehand: it ends after the first row in which no
            // racer has a time. With LapBase 0 and three laps as the longest run, rows 1 to 4 are
            // written, the last with its number alone.
            for (int n = program.Settings.LapBase + 1;; ++n) {
                // Tested before the lap array is indexed, because the loop itself has no upper
                // bound.
                if (n < 0 || n > MaxLapIndex)
                    throw EngineError(errSubscriptOutOfRange);
                out += PrintForm(n) + "\t";
                bool any = false;
                for (int k = 1; k <= race.ActiveRacerCount; ++k) {
                    // A time of 0 means no lap here, and only other values keep the table going.
                    float lap = race.LapTimesArray[ResultFlag(program, k)][n];
                    if (lap != 0.0f) {
                        out += Format(lap, "0.00") + "\t";
                        any = true;
                    }
                }
                out += kCrLf;
                if (!any)
                    break;
            }
        }
        out += kEndLine;
        out += kCrLf;
        WriteFileBytes(path, out, false);
        program.ui().SetMousePointer(MousePointer::Default);
        program.MsgBox("File " + path + " has been saved", MsgButtons::OK, MsgIcon::Information,
                       "File Saved");
        // Reached only after the write succeeded; after a failure the laps still count as unsaved.
        race.LapsUnsaved = false;
    } catch (const std::exception& e) {
        program.ui().SetMousePointer(MousePointer::Default);
        program.FileNotSaved(path, e.what());
    }
}

} // namespace qv
