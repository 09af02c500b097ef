// A race state laid out by hand for the lap-times and summary windows, and a reader of their grids.
#pragma once

#include "../race_control/race_fixture.h"

#include "core/grid.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

#include <string>
#include <vector>

namespace qv::test {

// Race state is written straight into `race` and `program`, with no lap run. The constructor loads
// the main form first and then drops its messages, so a test can treat each message it finds as
// its own.
class ResultsTest : public RaceTest {
protected:
    ResultsTest() {
        program.MainForm().EnsureLoaded();
        bench.ui.messages.clear(); // the start-up's own messages
    }

    void SetLaps(int flag, int first, const std::vector<float>& laps) {
        test::SetLaps(race, flag, first, laps);
    }
    // Writes only the row, name and name id; the flag has no laps until SetLaps is called for it
    // too.
    void Racer(int position, int flag, const std::string& name, int id) {
        race.RacerAtRow[position] = static_cast<int16_t>(flag);
        program.Racers.RacerName[flag] = name;
        program.Racers.RacerNameId[flag] = static_cast<int16_t>(id);
    }
    // The format is replaced whole, so a flag set for an earlier format cannot stay on beside
    // IsLapRace.
    void LapRace(int16_t lapBase) {
        program.Settings.LapBase = lapBase;
        program.Format = RaceFormat{};
        program.Format.IsLapRace = -1;
        program.RaceTitle = "10 Lap Race";
    }

    frmKv40ViewLaps& Laps() { return program.ViewLapsObject(); }
    frmKv40Summary& Summary() { return program.SummaryObject(); }

    static std::vector<std::string> Row(const Grid& grid, int row, int cols = -1) {
        std::vector<std::string> cells;
        for (int c = 0; c < (cols < 0 ? grid.Cols() : cols); ++c)
            cells.push_back(grid.TextMatrix(row, c));
        return cells;
    }
    // Row 0 counts too, so an expected column begins with its header text.
    static std::vector<std::string> Column(const Grid& grid, int col) {
        std::vector<std::string> cells;
        for (int r = 0; r < grid.Rows(); ++r)
            cells.push_back(grid.TextMatrix(r, col));
        return cells;
    }
    int modalShows = 0;
    void CountModals() {
        bench.ui.onModal = [this](Form&) { ++modalShows; };
    }
};

} // namespace qv::test
