// The settings file a new program folder is shipped with, read by the program's own start-up.
#include "fakes.h"

#include "announcements/start_lights_form.h"
#include "race_control/lap_counter.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/records.h"
#include "race_setup/options_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Starts the program of a new folder: the shipped race format, silent sounds, and these settings (none: the
// folder has no settings file).
void StartNewFolder(TestBench& bench, const std::optional<SettingsRecord>& settings) {
    if (settings)
        bench.folder.Write("Kv40Settings.dat", SettingsImage(*settings));
    std::ifstream format(QV_ASSETS_DIR "/settings/Kv40RaceFormatSettings.dat", std::ios::binary);
    if (!format)
        ADD_FAILURE() << "no shipped race format file";
    bench.folder.Write("Kv40RaceFormatSettings.dat",
                       std::string(std::istreambuf_iterator<char>(format), std::istreambuf_iterator<char>()));
    WriteSilentSoundOptions(bench.folder);
    bench.program->MainForm().EnsureLoaded();
}

// What the caption says is the minimum lap time is the one the race applies: a lap of exactly that time
// is rejected, a lap 10 ms longer counts, and the options dialog shows the same number.
TEST(ShippedSettings, CaptionNamesTheMinimumLapTheLapCounterApplies) {
    TestBench bench;
    StartNewFolder(bench, ShippedSettings());
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();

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

// The options dialog opens on the first lap the race counts, whatever the settings file holds: the shipped
// one, none at all (a file of zeros is written), or one whose list position disagrees with its lap base.
// An unchanged OK keeps the lap base and stores the position that shows it.
TEST(ShippedSettings, TheOptionsDialogShowsTheLapAFirstCrossingMakes) {
    SettingsRecord lapZeroAtPositionOfOne;
    lapZeroAtPositionOfOne.LapBase = -1;
    lapZeroAtPositionOfOne.FirstLapIndex = 1;
    const struct {
        const char* folder;
        std::optional<SettingsRecord> file;
    } cases[] = {
        {"the shipped file", ShippedSettings()},
        {"no settings file", std::nullopt},
        {"lap base of \"0\" stored at the position of \"1\"", lapZeroAtPositionOfOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TestBench bench;
        StartNewFolder(bench, c.file);
        Program& program = *bench.program;
        const int16_t lapBase = program.Settings.LapBase;

        std::string shown;
        bench.ui.onModal = [&](Form& form) {
            if (&form == &program.OptionsObject())
                shown = program.OptionsObject().cmbFirstLap.Text();
        };
        program.MainForm().mnuOptions_Click();
        ASSERT_FALSE(shown.empty()) << "the Options menu opened no dialog";

        StartReset(program);
        CountLap(program, 3, 31000);
        EXPECT_EQ(shown, std::to_string(program.Race.LapCount[3]))
            << "the dialog shows \"Race Begins With Lap: " << shown << "\" and the first crossing makes lap "
            << program.Race.LapCount[3];

        program.Options().cmdOk_Click();
        EXPECT_EQ(program.Settings.LapBase, lapBase) << "an unchanged OK switched the lap base";
        const SettingsRecord stored = SettingsFromImage(bench.folder.Read("Kv40Settings.dat"));
        EXPECT_EQ(stored.LapBase, lapBase);
        EXPECT_EQ(program.Options().cmbFirstLap.List(stored.FirstLapIndex), shown)
            << "the stored position shows another first lap";
    }
    // The shipped file agrees with itself before any OK.
    const SettingsRecord shipped = ShippedSettings();
    EXPECT_EQ(shipped.LapBase + 1, shipped.FirstLapIndex) << "position 0 reads \"0\", position 1 reads \"1\"";
}

// The starting method the options dialog shows is the start that Start runs: on the shipped file (a race,
// no start delay) the start lights, and in a folder whose operator chose it the instant start.
TEST(ShippedSettings, TheOptionsDialogShowsTheStartThatStartRuns) {
    SettingsRecord instant = ShippedSettings();
    instant.FormulaOneStart = 0;
    instant.InstantStart = -1;
    const struct {
        const char* folder;
        SettingsRecord file;
    } cases[] = {
        {"the shipped file", ShippedSettings()},
        {"the instant start chosen", instant},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        TestBench bench;
        StartNewFolder(bench, c.file);
        Program& program = *bench.program;
        ASSERT_EQ(program.Settings.StartDelay, 0);

        std::vector<std::string> chosen;
        bench.ui.onModal = [&](Form& form) {
            if (&form != &program.OptionsObject())
                return;
            frmOptions& options = program.OptionsObject();
            for (const OptionButton* method : {&options.optFormulaOne, &options.optInstant, &options.optAuto})
                if (method->Value)
                    chosen.push_back(method->Caption);
            options.cmdCancel_Click();
        };
        program.MainForm().mnuOptions_Click();
        ASSERT_EQ(chosen.size(), 1u) << "the dialog shows " << chosen.size() << " starting methods chosen";

        bool lights = false;
        bench.ui.onModal = [&](Form& form) { lights = lights || &form == &program.Formula1Object(); };
        program.MainForm().cmdStart_Click();
        const bool instantStart =
            !lights && bench.raceTimer.Enabled() && program.MainForm().cmdStart.Caption == "Abort";
        ASSERT_TRUE(lights || instantStart) << "Start ran neither start";
        EXPECT_EQ(chosen.front(), lights ? "Formula 1 " : "Instant")
            << "the dialog shows \"" << chosen.front() << "\" and Start ran the "
            << (lights ? "start lights" : "instant start");
    }
}

// Relative luminance of a 0x00BBGGRR colour, and the contrast of two colours, as the web's accessibility
// rules measure them.
double Luminance(int32_t colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
           0.0722 * channel((colour >> 16) & 0xFF);
}
double Contrast(int32_t a, int32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A row's ID text colour is fixed at start-up by the row's own colour, and in a race every flag's colour
// comes to every row: each row's text must read on each shipped colour.
TEST(ShippedSettings, EveryFlagNumberReadsOnEveryFlagColourInEveryRow) {
    TestBench bench;
    StartNewFolder(bench, ShippedSettings());
    Program& program = *bench.program;
    frmKv40Timer& main = program.MainForm();
    for (int row = 1; row <= FlagCount; ++row) {
        for (int flag = 1; flag <= FlagCount; ++flag) {
            const int32_t back = program.Settings.IDColor[flag];
            EXPECT_GE(Contrast(main.lblID[row].ForeColor, back), 4.5)
                << "row " << row << " text 0x" << std::hex << main.lblID[row].ForeColor << " on flag "
                << std::dec << flag << "'s colour 0x" << std::hex << back;
        }
    }
}

} // namespace
} // namespace qv::test
