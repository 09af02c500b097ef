// Opening any bytes as a report file: the item reader, both branches of Open Summary and Open Laps.
#include "fakes.h"
#include "race_control/main_form.h"
#include "race_results/report_reader.h"
#include "race_results/summary_form.h"
#include "race_results/view_laps_form.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Puts back what an input changed, so that every input meets the same program and frees what it allocates
// (the fuzzer runs a full leak check after any input that ends holding more blocks than it began with, which
// costs many times the input itself). The summary window is loaded again from its design. The lap-times
// window stays loaded, as loading it builds its 2002 design rows: its grid is emptied, as every input's first
// Open does before anything reads it. The two files stay, each input writes both first. The fakes forget the
// boxes shown, the dialogs opened and any answer a command left unasked.
void ResetAfterInput(qv::test::TestBench& bench) {
    qv::Program& program = *bench.program;
    program.SummaryObject().Unload();
    program.SummaryObject().EnsureLoaded();
    program.ViewLapsObject().grdGrid.SetRows(0);
    bench.ui.messages = {};
    bench.ui.openDialogs = {};
    bench.ui.openAnswers.clear();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::test::TestBench bench;
    qv::Program& program = *bench.program;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The reader takes every byte once: its items and delimiters never outrun the text.
    qv::ReportItemReader reader(bytes);
    size_t items = 0;
    while (!reader.AtEnd()) {
        if (reader.Next().size() > size || ++items > size + 1)
            __builtin_trap();
    }

    // The same bytes through the lap branch ("lap" in the name), the summary branch and Open Laps.
    for (const char* name : {"fuzz.lap.txt", "fuzz.sum.txt"}) {
        bench.folder.Write(name, bytes);
        bench.ui.openAnswers.push_back(bench.folder.File(name));
        program.MainForm().mnuOpen_Click();
        bench.ui.openAnswers.push_back(bench.folder.File(name));
        program.MainForm().mnuOpenLaps_Click();
    }
    // Appended onto what the summary window holds, then every sort: rows go under the grid's header names
    // and the sorts find their columns by them, whatever the bytes hold. No command of the window fails.
    bench.ui.openAnswers.push_back(bench.folder.File("fuzz.sum.txt"));
    qv::frmKv40Summary& window = program.Summary();
    window.mnuAppend_Click();
    for (void (qv::frmKv40Summary::*sort)() :
         {&qv::frmKv40Summary::mnuName_Click, &qv::frmKv40Summary::mnuBestLap_Click,
          &qv::frmKv40Summary::mnuAvgTime_Click, &qv::frmKv40Summary::mnuMedian_Click,
          &qv::frmKv40Summary::mnuCrash_Click, &qv::frmKv40Summary::mnuPosition_Click})
        (window.*sort)();
    const qv::Grid& laps = program.ViewLapsObject().grdGrid;
    const qv::Grid& summary = program.SummaryObject().grdGrid;
    if (laps.Rows() > qv::kReportRowLimit || summary.Rows() > qv::kReportRowLimit || laps.Cols() != 15)
        __builtin_trap();
    for (int r = 0; r < summary.Rows(); ++r)
        for (int c = 0; c < summary.Cols(); ++c)
            if (summary.CellText(r, c).size() > size)
                __builtin_trap();
    ResetAfterInput(bench);
    return 0;
}
