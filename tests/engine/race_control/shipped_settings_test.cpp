// The settings file a new program folder is shipped with, read by the program's own start-up.
#include "fakes.h"

#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/records.h"
#include "race_setup/options_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qv::test {
namespace {

// What the caption says is the minimum lap time is the one the race applies: a lap of exactly that time
// is rejected, a lap 10 ms longer counts, and the options dialog shows the same number.
TEST(ShippedSettings, CaptionNamesTheMinimumLapTheLapCounterApplies) {
    TestBench bench;
    bench.folder.Write("Kv40Settings.dat", SettingsImage(ShippedSettings()));
    std::ifstream format(QV_ASSETS_DIR "/settings/Kv40RaceFormatSettings.dat", std::ios::binary);
    ASSERT_TRUE(format);
    bench.folder.Write("Kv40RaceFormatSettings.dat",
                       std::string(std::istreambuf_iterator<char>(format), std::istreambuf_iterator<char>()));
    WriteSilentSoundOptions(bench.folder);
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    main.EnsureLoaded();

    const std::string tail = " seconds minimum lap time";
    const std::string& caption = main.Caption;
    ASSERT_GT(caption.size(), tail.size());
    ASSERT_EQ(caption.substr(caption.size() - tail.size()), tail) << caption;
    const size_t dash = caption.rfind("- ", caption.size() - tail.size());
    ASSERT_NE(dash, std::string::npos) << caption;
    const std::string named = caption.substr(dash + 2, caption.size() - tail.size() - dash - 2);
    EXPECT_EQ(named, program.Options().cmbMinLapTime.Text()) << "the options dialog shows another minimum";

    const int32_t minimumMs = static_cast<int32_t>(std::stod(named) * 1000);
    program.Settings.LapBase = -1;
    StartReset(program);
    CountLap(program, 5, 20000); // the first crossing always counts
    ASSERT_EQ(program.Race.LapCount[5], 0);
    CountLap(program, 5, 20000 + minimumMs);
    EXPECT_EQ(program.Race.LapCount[5], 0) << "a lap of exactly the named minimum counts";
    CountLap(program, 5, 20000 + minimumMs + 10);
    EXPECT_EQ(program.Race.LapCount[5], 1)
        << "a lap 10 ms over the named minimum of " << named << " s is rejected";
}

} // namespace
} // namespace qv::test
