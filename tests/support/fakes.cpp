#include "fakes.h"

#include "common/characters.h"
#include "common/errors.h"
#include "core/controls.h"
#include "race_setup/options_form.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qv::test {

MsgResult FakeUi::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title) {
    messages.push_back({text, buttons, icon, title});
    // The box is recorded before the hook and answered after it, so the hook can still queue the
    // answer to this very box. It gets a copy because a nested box may reallocate messages.
    if (onMessage) {
        const ShownMessage shown = messages.back(); // the hook may show more boxes
        onMessage(shown);
    }
    if (!answers.empty()) {
        MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::YesNoDefaultNo:
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::OK;
    }
}

void FakeUi::ShowModal(Form& form) {
    if (onModal)
        onModal(form);
}

void FakeUi::ShowModeless(Form& form) {
    if (std::find(modeless.begin(), modeless.end(), &form) == modeless.end())
        modeless.push_back(&form);
}

void FakeUi::DoEvents() {
    if (onDoEvents)
        onDoEvents();
}

namespace {
// A nullopt entry is used up like any other and leaves chosen untouched: with nullopt and then "a"
// queued, the first call returns false and the second returns true with "a".
template <typename T> bool NextAnswer(std::deque<std::optional<T>>& answers, T& chosen) {
    if (answers.empty())
        return false;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    if (!answer)
        return false;
    chosen = *answer;
    return true;
}
} // namespace

bool FakeUi::ShowOpenDialog(const CommonDialog& dialog, std::string& chosen) {
    openDialogs.push_back(dialog);
    return NextAnswer(openAnswers, chosen);
}

bool FakeUi::ShowSaveDialog(const CommonDialog& dialog, std::string& chosen) {
    saveDialogs.push_back(dialog);
    return NextAnswer(saveAnswers, chosen);
}

bool FakeUi::ShowColorDialog(const CommonDialog& dialog, int32_t& chosen) {
    colorDialogs.push_back(dialog);
    return NextAnswer(colorAnswers, chosen);
}

// Each reported change restarts the countdown at the full interval, even for a timer already
// running.
void FakeTimers::TimerChanged(WindowTimer& timer) {
    if (timer.Enabled() && timer.Interval() > 0)
        due_[&timer] = timer.Interval();
    else
        due_.erase(&timer);
}

void FakeTimers::TimerDestroyed(WindowTimer& timer) {
    due_.erase(&timer);
}

void FakeTimers::Advance(int ms) {
    // Single millisecond steps keep timers in time order: intervals of 2 and 3 fire at 2, 3, 4 and
    // then both at 6 in Advance(6).
    for (int t = 0; t < ms; ++t) {
        // Due timers are collected first because a handler may add or erase entries of due_, which
        // must not happen during the loop over it.
        std::vector<WindowTimer*> firing;
        for (auto& [timer, left] : due_) {
            if (--left <= 0) {
                left = timer->Interval();
                firing.push_back(timer);
            }
        }
        for (WindowTimer* timer : firing) {
            // A handler may disable or destroy another timer of the same instant.
            if (due_.count(timer))
                timer->Fire();
        }
    }
}

void FakeSerial::Open() {
    // With availablePorts empty, every Open throws; a failed Open leaves open_ as it was.
    if (std::find(availablePorts.begin(), availablePorts.end(), port_) == availablePorts.end())
        throw EngineError(8002, "Invalid port number");
    open_ = true;
}

// Runs first in each printing call. The previous document's lines stay readable until the first
// call after EndDoc or KillDoc clears them here. With failAt 3, two calls succeed and the third
// throws before its own change is made; 0 matches none, as counting starts at 1.
void FakePrinter::Operation() {
    if (fresh_) {
        fresh_ = false;
        operations_ = 0;
        lines.clear();
        lineOpen_ = false;
        fontSize = 10; // each document starts at the printer's own size
    }
    if (++operations_ == failAt)
        throw EngineError(errPrinterInfo);
}

void FakePrinter::SetOrientation(PageOrientation value) {
    Operation();
    orientation = value;
}

void FakePrinter::SetFontSize(double points) {
    Operation();
    fontSize = points;
}

void FakePrinter::PrintAt(int column, const std::string& text) {
    Operation();
    // Columns below 1 count as 1. "abc" at column 1 and "x" at column 6 share a line with two
    // spaces between; a text then placed at column 3 would overlap, so it starts a new line.
    const size_t at = static_cast<size_t>(column < 1 ? 0 : column - 1);
    // Columns count characters, as the printer's do: an accented UTF-8 letter is one column.
    if (!lineOpen_ || CharacterCount(lines.back().text) > at) {
        lines.push_back(PrintedLine{fontSize, std::string()});
        lineOpen_ = true;
    }
    std::string& line = lines.back().text;
    // The line is at most as long as the offset by now, so this unsigned difference cannot wrap.
    line.append(at - CharacterCount(line), ' ');
    line += text;
}

// Column 5 with next 12 keeps at most 6 characters, filling columns 5 to 10 and leaving 11 blank.
// The limit never drops below 0, and the call counts as one operation even then.
void FakePrinter::PrintFitting(int column, const std::string& text, int next) {
    PrintAt(column, LeftCharacters(text, static_cast<size_t>(std::max(next - std::max(column, 1) - 1, 0))));
}

void FakePrinter::EndLine() {
    Operation();
    // An open line is merely closed, so a second EndLine in a row adds a blank line.
    if (!lineOpen_)
        lines.push_back(PrintedLine{fontSize, std::string()});
    lineOpen_ = false;
}

void FakePrinter::EndDoc() {
    Operation();
    // Set before the refusal can throw, so a refused job also ends its document but is not counted
    // in documents.
    fresh_ = true;
    if (failOnEnd)
        throw EngineError(errPrinterError);
    ++documents;
}

void FakePrinter::KillDoc() {
    // Dropping counts only when a document is open, and KillDoc itself is no operation, so failAt
    // cannot make it throw.
    if (!fresh_)
        ++killed;
    fresh_ = true;
}

double FakeRandom::Next() {
    if (values.empty())
        return 0.5;
    double v = values.front();
    values.pop_front();
    return v;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::ostringstream name;
    // The process id separates test processes running at once, and the counter separates folders
    // within one process.
    name << "qv-test-" << getpid() << "-" << counter++;
    path_ = (fs::temp_directory_path() / name.str()).string();
    fs::remove_all(path_);
    fs::create_directories(path_);
    for (const char* sub : {"Data", "Names", "KSSound", "images"})
        fs::create_directories(fs::path(path_) / sub);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Restores the owner's rights in case a test took them away, since the folder could not be
    // emptied without them. Both calls report errors through ec instead of throwing from the
    // destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(File(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::Read(const std::string& relative) const {
    std::ifstream in(File(relative), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempFolder::Exists(const std::string& relative) const {
    return fs::exists(File(relative));
}

Platform TestBench::MakePlatform() {
    Platform p;
    p.ui = &ui;
    p.timers = &timers;
    p.raceTimer = &raceTimer;
    p.sound = &sound;
    p.speech = &speech;
    p.serial = &serial;
    p.printer = &printer;
    p.clock = &clock;
    p.random = &random;
    p.help = &help;
    return p;
}

// The program member is declared last, so the folder and fakes exist before it is built and
// outlive it.
TestBench::TestBench() : program(std::make_unique<Program>(folder.path(), MakePlatform())) {}

void WriteSilentSoundOptions(const TempFolder& folder) {
    std::string file = "0\r\n0\r\n0\r\n\"\"\r\n\"\"\r\n\"\"\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n";
    for (int n = 0; n < 16; ++n)
        file += "#FALSE#\r\n";
    folder.Write("KSSound/KSSounds.dat", file);
}

void SetMinimumLapText(Program& program, const std::string& text) {
    ComboBox& list = program.Options().cmbMinLapTime;
    list.Clear();
    list.AddItem(text);
    list.SetListIndex(0);
}

void SetLaps(RaceState& race, int flag, int first, const std::vector<float>& laps) {
    for (size_t i = 0; i < laps.size(); ++i) {
        race.LapTimesArray[flag][first + i] = laps[i];
        race.SortedLapTimesArray[flag][first + i] = laps[i];
    }
    // Four laps from index 1 give 1 + 4 - 1 = 4; an empty list gives first - 1.
    race.LapCount[flag] = static_cast<int16_t>(first + static_cast<int>(laps.size()) - 1);
}

void PutThreeRacerRace(Program& program) {
    RaceState& race = program.Race;
    program.Settings.LapBase = 0;
    race.RacerAtRow[1] = 3;
    race.RacerAtRow[2] = 1;
    race.RacerAtRow[3] = 2;
    for (int f = 4; f <= FlagCount; ++f)
        race.LapCount[f] = 0;
    // Race times are the lap sums in milliseconds: 14 + 10 + 11 + 12 seconds make 47000.
    SetLaps(race, 3, 1, {14, 10, 11, 12});
    race.RaceTimeMs[3] = 47000;
    race.BestLapMs[3] = 10000;
    race.MedianText[3] = "11.00";
    SetLaps(race, 1, 1, {12, 12.5f, 20});
    race.RaceTimeMs[1] = 44500;
    race.BestLapMs[1] = 12000;
    race.LagFirstText[1] = "1 Lap";
    race.LagBehindText[1] = "1L";
    race.MedianText[1] = "12.5";
    // One lap against four and three gives the gaps of 3 and 2 laps below.
    SetLaps(race, 2, 1, {9});
    race.RaceTimeMs[2] = 9000;
    race.BestLapMs[2] = NoBestLap;
    race.LagFirstText[2] = "3 Laps";
    race.LagBehindText[2] = "2 Laps";
    race.MedianText[2] = "";
}

long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // Reads name and number pairs until the wanted name; a file that did not open fails the first
    // read and leads to -1.
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

} // namespace qv::test
