// The printed lap table and the summary printed automatically at race end.
#pragma once

namespace qv {

class Program;

// The lap times of the current race from the lap tables, one column per position, one line per lap.
// A failure is reported to the operator; the printout is then dropped.
void PrintLaps(Program& program);
// The race summary from the race state, in the forms of the summary report; a failure is reported with
// its number and description, and the race end goes on.
void SummaryPrintAuto(Program& program);
// The column headings of the automatic summary, on a line of their own.
void PrintSummaryHeader(Program& program);
// Whatever the summary window's grid holds, under the track name, the race title, the date and the sort.
// The grid is hidden while the page is made and shown again afterwards, also when printing fails, which
// is reported to the operator.
void PrintSummary(Program& program);

} // namespace qv
