#include "race_results/printouts.h"

#include "common/characters.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "race_control/time_texts.h"
#include "race_results/lap_statistics.h"
#include "race_results/summary_columns.h"
#include "race_results/summary_files.h"
#include "race_results/summary_form.h"

#include <array>
#include <string>

namespace qv {

namespace {

const std::array<const char*, FlagCount + 1> kOrdinals = {
    "",       "First", "Second", "Third",    "Fourth",  "Fifth",      "Sixth",     "Seventh",
    "Eighth", "Ninth", "Tenth",  "Eleventh", "Twelfth", "Thirteenth", "Fourteenth"};

// The columns of the summary printout, the headings and racer cells alike.
const std::array<int, 11> kSummaryColumns = {6, 12, 30, 38, 50, 58, 66, 74, 82, 90, 98};

// The figures of the summary grid that are printed, and where; the flag number is left out. The grid's
// header names their columns, whichever layout it holds.
const std::array<std::pair<SummaryField, int>, 11> kGridPrintColumns = {{{SummaryField::Position, 8},
                                                                         {SummaryField::Name, 13},
                                                                         {SummaryField::Laps, 29},
                                                                         {SummaryField::Time, 35},
                                                                         {SummaryField::LagFirst, 47},
                                                                         {SummaryField::LagBehind, 55},
                                                                         {SummaryField::Best, 63},
                                                                         {SummaryField::Average, 71},
                                                                         {SummaryField::Median, 79},
                                                                         {SummaryField::Crashes, 87},
                                                                         {SummaryField::CrashPercent, 95}}};

// Position k's column of the lap table.
int LapTableColumn(int position) {
    return 11 * position + 1;
}

// The flag of a column: in practice flag order, else the cars with laps first, so that the places above
// the columns name them; a ranking that holds no flag there is an error of the printout.
int FlagAtRow(const Program& program, int position) {
    const int flag =
        program.Format.IsPractice != 0 ? program.Race.RacerAtRow[position] : ResultFlag(program, position);
    if (flag < 1 || flag > FlagCount)
        throw EngineError(errSubscriptOutOfRange);
    return flag;
}

bool AnyLapTime(const Program& program, int lap) {
    for (int i = 1; i <= FlagCount; ++i) {
        if (program.Race.LapTimesArray[FlagAtRow(program, i)][lap] != 0.0f)
            return true;
    }
    return false;
}

void PrintLapTable(Program& program) {
    const RaceState& race = program.Race;
    Printer& printer = program.printer();
    const std::string date = LongPrintDate(program.clock().Now());
    printer.SetOrientation(PageOrientation::Landscape);
    printer.SetFontSize(20);
    printer.EndLine();
    printer.EndLine();
    printer.PrintAt(9, program.Settings.TrackName);
    printer.EndLine();
    printer.PrintAt(9, "Lap Times, " + program.RaceTitle);
    printer.EndLine();
    printer.SetFontSize(10);
    printer.PrintAt(18, date);
    printer.EndLine();
    printer.EndLine();
    // Each of the following lines starts left of where the one before ended, so each is a line of its own.
    if (program.Format.IsPractice == 0) {
        const int active = CountActiveRacers(program);
        for (int i = 1; i <= active; ++i)
            printer.PrintAt(LapTableColumn(i), kOrdinals[static_cast<size_t>(i)]);
    }
    for (int i = 1; i <= FlagCount; ++i)
        printer.PrintAt(LapTableColumn(i),
                        "ID " + std::to_string(program.Racers.RacerNameId[FlagAtRow(program, i)]));
    // A name of nine wide letters may still not fit its column: it is cut further where it would push the
    // next name down a line.
    for (int i = 1; i <= FlagCount; ++i)
        printer.PrintFitting(LapTableColumn(i),
                             LeftCharacters(program.Racers.RacerName[FlagAtRow(program, i)], 9),
                             LapTableColumn(i + 1));
    // Lap 0 is the first crossing of a race that begins with lap 0 and is never printed. The table ends
    // with the lap table itself, so a car with every lap stored still gets its whole table.
    int lap = 1;
    do {
        printer.PrintAt(7, PrintForm(lap));
        for (int i = 1; i <= FlagCount; ++i) {
            const float time = race.LapTimesArray[FlagAtRow(program, i)][lap];
            if (time != 0.0f)
                printer.PrintAt(LapTableColumn(i), Format(time, "0.000"));
        }
        ++lap;
    } while (lap <= MaxLapIndex && AnyLapTime(program, lap));
    printer.EndDoc();
}

// The title block of both summary printouts: the track, the summary line, the date and the sort, and an
// empty line. The sort line shows the window's label as it stands; the label is not changed.
void PrintSummaryTitle(Program& program, const std::string& summaryLine, const std::string& date) {
    Printer& printer = program.printer();
    printer.SetOrientation(PageOrientation::Landscape);
    printer.EndLine();
    printer.EndLine();
    printer.SetFontSize(20);
    printer.PrintAt(10, program.Settings.TrackName);
    printer.EndLine();
    printer.PrintAt(10, summaryLine);
    printer.EndLine();
    printer.SetFontSize(12);
    printer.PrintAt(17, date);
    printer.PrintAt(40, "    Sorted by" + program.SortLabel);
    printer.EndLine();
    printer.EndLine();
}

void PrintAutoSummary(Program& program) {
    RaceState& race = program.Race;
    Printer& printer = program.printer();
    PrintSummaryTitle(program, "Summary,  ", ShortPrintDate(program.clock().Now()));
    PrintSummaryHeader(program);
    ComputeCrashStats(program);
    race.ActiveRacerCount = CountActiveRacers(program);
    for (int k = 1; k <= race.ActiveRacerCount; ++k) {
        const std::array<std::string, 11> cells = SummaryLineCells(program, k);
        // Twelve wide letters may still not fit the name's column: the name is cut where it would push the
        // rest of the racer's line down.
        printer.PrintAt(kSummaryColumns[0], cells[0]);
        printer.PrintFitting(kSummaryColumns[1], LeftCharacters(cells[1], 12), kSummaryColumns[2]);
        for (size_t c = 2; c < cells.size(); ++c)
            printer.PrintAt(kSummaryColumns[c], cells[c]);
        printer.EndLine();
    }
    printer.EndDoc();
}

void PrintSummaryGrid(Program& program, const Grid& grid) {
    Printer& printer = program.printer();
    PrintSummaryTitle(program, "Summary,  " + program.MainForm().lblRaceFormat.Caption,
                      RaceStampText(program.clock().Now(), '_'));
    const SummaryColumns columns = GridColumns(grid);
    for (int row = 0; row < grid.Rows(); ++row) {
        for (size_t i = 0; i < kGridPrintColumns.size(); ++i) {
            const auto& [field, printColumn] = kGridPrintColumns[i];
            const int column = columns.Column(field);
            if (column < 0 || column >= grid.Cols())
                continue;
            // A report's padding blanks would push the cells after them onto a line of their own.
            const std::string text = WithoutPadding(grid.TextMatrix(row, column));
            // A name is cut to its column, as in the lap table, so that its racer's cells keep to one line.
            if (field == SummaryField::Name)
                printer.PrintFitting(printColumn, text, kGridPrintColumns[i + 1].second);
            else
                printer.PrintAt(printColumn, text);
        }
        printer.EndLine();
    }
    printer.EndDoc();
}

} // namespace

void PrintSummary(Program& program) {
    frmKv40Summary& summary = program.Summary();
    Grid& grid = summary.grdGrid;
    grid.Visible = false;
    summary.Changed();
    try {
        PrintSummaryGrid(program, grid);
    } catch (const std::exception&) {
        // Nothing is lost but the page: the grid comes back and the operator is told.
        program.printer().KillDoc();
        grid.Visible = true;
        summary.Changed();
        program.MsgBox("There was a problem printing to your printer.");
        return;
    }
    grid.Visible = true;
    summary.Changed();
}

void PrintLaps(Program& program) {
    try {
        PrintLapTable(program);
    } catch (const std::exception&) {
        program.printer().KillDoc();
        program.MsgBox("There was a problem printing to your printer.");
    }
}

void PrintSummaryHeader(Program& program) {
    static const std::array<const char*, 11> headings = {"POS",  "Name", "Laps", "Time",  "Lag1st", "Lag",
                                                         "Best", "AVG",  "MED",  "Crash", "Crash%"};
    Printer& printer = program.printer();
    for (size_t c = 0; c < headings.size(); ++c)
        printer.PrintAt(kSummaryColumns[c], headings[c]);
    printer.EndLine();
}

void SummaryPrintAuto(Program& program) {
    try {
        PrintAutoSummary(program);
    } catch (const EngineError& e) {
        program.printer().KillDoc();
        program.MsgBox("Error " + std::to_string(e.Number()) + " (" + e.Description() +
                       ") in procedure SummaryPrintAuto of Module modSaveData");
    }
}

} // namespace qv
