// The race setup dialogs on screen (offscreen): values changed through the widgets, OK, the files written.
#include "fakes.h"

#include "platform/qt_ui.h"
#include "race_control/main_form.h"
#include "race_control/records.h"
#include "race_setup/add_modify_form.h"
#include "race_setup/options_form.h"
#include "race_setup/race_format_form.h"
#include "race_setup/roster_editor_form.h"
#include "race_setup/settings_form.h"
#include "ui/common/view_binding.h"
#include "ui/race_setup/options_view.h"
#include "ui/race_setup/race_format_view.h"
#include "ui/race_setup/race_setup_views.h"
#include "ui/race_setup/roster_editor_view.h"
#include "ui/race_setup/settings_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

// The first field is an index into the laps list and the second an index into the time list, with
// -1 for no choice. This line therefore stands for a timed race at time index 4; a lap race swaps
// the first two flags, as the next test shows.
const std::string kRaceFormatLine = "-1,4,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n";

// Looks through all descendants for a child with both this object name and type W. A missing
// widget throws with its name, because a reference has to be returned and a null one would crash
// without saying which name was wrong.
template <typename W> W& Widget(QWidget& view, const char* name) {
    W* widget = view.findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
}

// Gives -1 when no entry has this text. Passing that to setCurrentIndex clears the selection, so a
// wrong text shows up later as a missing choice and not here.
int IndexOf(const QComboBox& list, const char* text) {
    return list.findText(QString::fromLatin1(text));
}

// Runs `step` on the modal window once one is open, and closes every modal window after 10 s whatever
// happens, so that a test never hangs on one. Both timers end with the test.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget&)> step) : step_(std::move(step)) {
        stepTimer_.setSingleShot(true);
        // Looks for a modal window every 10 ms until one is up. The timer is single-shot and is
        // started again only while none is found, so step_ runs once, on the first modal window
        // seen, and a second dialog needs another WhenModal or a timer of its own.
        QObject::connect(&stepTimer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                step_(*modal);
            else
                stepTimer_.start(10);
        });
        // A zero interval still waits for an event loop. The object can thus be created just
        // before a blocking ShowModal, whose own loop then fires the timer.
        stepTimer_.start(0);
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            // Loops because closing one modal window can leave another one active beneath it.
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog_.start(60000);
    }

private:
    std::function<void(QWidget&)> step_;
    // The first lambda captures this, so the timers must not outlive the object; as members they
    // stop when it is destroyed.
    QTimer stepTimer_, watchdog_;
};

TEST(RaceFormatView, ALapRaceChosenInTheWindowIsWrittenAtOk) {
    TestBench bench;
    Program& program = *bench.program;
    frmKv40RaceFormat& form = program.RaceFormatForm();
    // On this bench ShowModal comes back with the form still loaded and no widget touched, so the
    // view is built over the form afterwards and the test clicks for itself. On QtBench below, the
    // same call blocks until the dialog is closed.
    form.ShowModal();
    RaceFormatView view(form);
    view.show();
    ASSERT_EQ(bench.ui.messages.size(), 1u) << "first start: no file";
    QComboBox& laps = Widget<QComboBox>(view, "cmbSelectNoOfLaps");
    EXPECT_FALSE(laps.isEnabled());
    EXPECT_EQ(laps.count(), 33);
    EXPECT_EQ(Widget<QComboBox>(view, "cmbSelectTime").count(), 45);

    Widget<QRadioButton>(view, "optLapRace").click();
    EXPECT_TRUE(laps.isEnabled());
    EXPECT_FALSE(Widget<QComboBox>(view, "cmbSelectTime").isEnabled());
    // The text 20 sits at index 13. The file stores the index, 13, while Format.RaceLaps receives
    // the number itself, 20.
    laps.setCurrentIndex(IndexOf(laps, "20"));
    Widget<QPushButton>(view, "cmdOk").click();

    EXPECT_EQ(bench.folder.Read("Kv40RaceFormatSettings.dat"),
              "13,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    EXPECT_EQ(program.Format.RaceLaps, 20);
    EXPECT_FALSE(view.isVisible());
}

TEST(RaceFormatView, OkWithoutATimeKeepsTheWindowOpenAndFocusesTheList) {
    TestBench bench;
    frmKv40RaceFormat& form = bench.program->RaceFormatForm();
    form.ShowModal();
    RaceFormatView view(form);
    view.show();
    Widget<QPushButton>(view, "cmdOk").click();
    EXPECT_EQ(bench.ui.messages.back().text, "Please select Time");
    EXPECT_TRUE(view.isVisible());
    // QWidget::focusWidget gives the child that last took the focus inside this window, so the
    // check does not depend on the window being the active one, which is not certain offscreen.
    EXPECT_EQ(view.focusWidget(), &Widget<QComboBox>(view, "cmbSelectTime"));
    EXPECT_FALSE(bench.folder.Exists("Kv40RaceFormatSettings.dat"));
    Widget<QPushButton>(view, "cmdCancel").click();
    EXPECT_FALSE(view.isVisible());
    // Cancel has to unload the form as well as hide the window, and must leave no file behind.
    EXPECT_FALSE(form.Loaded());
}

TEST(OptionsView, ChoicesMadeInTheWindowAreSavedAtOk) {
    TestBench bench;
    bench.folder.Write("Kv40RaceFormatSettings.dat", kRaceFormatLine);
    Program& program = *bench.program;
    frmOptions& form = program.Options();
    form.ShowModal();
    OptionsView view(form);
    view.show();
    QComboBox& minLap = Widget<QComboBox>(view, "cmbMinLapTime");
    QComboBox& delay = Widget<QComboBox>(view, "cmbDelay");
    ASSERT_EQ(minLap.count(), 87);
    ASSERT_EQ(delay.count(), 70);
    minLap.setCurrentIndex(IndexOf(minLap, "2.5"));
    delay.setCurrentIndex(35); // the second 01:00
    Widget<QComboBox>(view, "cmbFirstLap").setCurrentIndex(0);
    Widget<QRadioButton>(view, "optInstant").click();
    Widget<QCheckBox>(view, "chkAutoPrint").click();
    Widget<QPushButton>(view, "cmdOk").click();

    const SettingsRecord& s = program.Settings;
    EXPECT_EQ(s.MinLapTime, 2.5f);
    // The delay list holds 01:00 more than once, so the 60 seconds alone cannot tell which entry
    // was picked. The record keeps the list index 35 next to it.
    EXPECT_EQ(s.StartDelay, 60);
    EXPECT_EQ(s.StartDelayIndex, 35);
    EXPECT_EQ(s.LapBase, -1);
    // Flags do not share one value for "on": this radio button is stored as -1, while the check
    // box below is stored as 1. Tests for an exact value must use the right one.
    EXPECT_EQ(s.InstantStart, -1);
    EXPECT_EQ(s.AutoPrint, 1);
    EXPECT_EQ(s.AutoSave, 0);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), SettingsImage(s));
    // No track length or scale is chosen in this test, and the multiplier is written as 0.
    EXPECT_EQ(bench.folder.Read("Kv40SpeedMultiplier.dat"), "0\r\n");
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST(SettingsView, TrackAndInterfaceChosenInTheWindowAreSavedAtOk) {
    TestBench bench;
    bench.folder.Write("Kv40RaceFormatSettings.dat", kRaceFormatLine);
    // Port 4 is the one the fake serial component reports. The other entries stay in the list,
    // marked Not Found, and in the entries checked here the list index equals the port number.
    bench.serial.availablePorts = {4};
    Program& program = *bench.program;
    program.MainForm().cmdStart.Caption = "Start";
    program.Racers.RacerName[2] = "Bea";
    frmKv40Settings& form = program.SettingsForm();
    form.ShowModal();
    SettingsView view(form);
    view.show();

    QComboBox& ports = Widget<QComboBox>(view, "cmbCommPort");
    ASSERT_EQ(ports.count(), 17);
    EXPECT_EQ(ports.itemText(4), "4");
    EXPECT_EQ(ports.itemText(5), "5 Not Found");
    EXPECT_EQ(Widget<QLabel>(view, "lblTrackColor2").text(), "Bea");
    QComboBox& length = Widget<QComboBox>(view, "cmbTrackLength");
    ASSERT_EQ(length.count(), 492);
    length.setCurrentIndex(IndexOf(length, "100"));
    QComboBox& scale = Widget<QComboBox>(view, "cmbScale");
    scale.setCurrentIndex(IndexOf(scale, "1:10"));
    // The byte E9 is é in Latin-1, so the conversion is spelled out. The same letter is expected
    // in the settings as the two UTF-8 bytes C3 A9.
    Widget<QLineEdit>(view, "txtTrackName").setText(QString::fromLatin1("Caf\xE9 track"));
    Widget<QRadioButton>(view, "optDemo").click();
    EXPECT_TRUE(program.MainForm().lblDemo.Visible) << "choosing Demo Mode shows the label at once";

    // A colour picked by a click on the row's label.
    bench.ui.colorAnswers = {0x0000FF};
    // Emits the label's signal directly, which spares simulating a mouse click at a position.
    emit Widget<ClickLabel>(view, "lblTrackColor3").clicked();
    // Colours keep red in the lowest byte, so 0x0000FF is pure red and appears in the style sheet,
    // which puts red first, as #ff0000.
    EXPECT_EQ(program.Settings.IDColor[3], 0x0000FF);
    EXPECT_TRUE(Widget<QLabel>(view, "lblTrackColor3").styleSheet().contains("#ff0000"));

    Widget<QPushButton>(view, "cmdOk").click();
    // Typed text is stored in UTF-8.
    EXPECT_EQ(program.Settings.TrackName, "Caf\xC3\xA9 track");
    EXPECT_EQ(program.Settings.DemoMode, -1);
    EXPECT_EQ(bench.folder.Read("Kv40Settings.dat"), SettingsImage(program.Settings));
    // The figure agrees with length 100 times scale 10 times 3600 / 5280, which is 681.8182 to
    // four decimals.
    EXPECT_EQ(bench.folder.Read("Kv40SpeedMultiplier.dat"), "681.8182\r\n");
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(bench.ui.messages.empty());
}

TEST(RosterEditorView, EditAndAddThroughTheWindowsWriteTheRoster) {
    TestBench bench;
    bench.folder.Write("Names/Racers_all.txt", "1000001 Anna\r\n1000002 Ben\r\n");
    Program& program = *bench.program;
    frmKv40AddRacer& editor = program.AddRacer();
    editor.Show();
    RosterEditorView view(editor);
    // One dialog view serves both the edit and the add below. It is tied to the form object before
    // the form is first opened, and the test shows it by hand after each button that opens the
    // form.
    AddModifyView dialogView(program.AddModifyIDNameObject());
    view.show();
    QListWidget& list = Widget<QListWidget>(view, "lstRacers");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(Widget<QLabel>(view, "lblQty").text(), "Total number of Racers: 2");

    list.item(1)->setSelected(true);
    Widget<QPushButton>(view, "cmdEdit").click();
    ASSERT_TRUE(program.AddModifyIDNameObject().Visible());
    dialogView.show();
    EXPECT_EQ(Widget<QLineEdit>(dialogView, "txtID").text(), "1000002");
    Widget<QLineEdit>(dialogView, "txtName").setText("Ben Hur");
    Widget<QPushButton>(dialogView, "cmdOk").click();
    EXPECT_EQ(bench.folder.Read("Names/Racers_all.txt"), "1000001 Anna\r\n1000002 Ben Hur\r\n");
    EXPECT_FALSE(dialogView.isVisible());

    Widget<QPushButton>(view, "cmdAdd").click();
    dialogView.show();
    // The ID must be empty again although the same view showed 1000002 during the edit.
    EXPECT_EQ(Widget<QLineEdit>(dialogView, "txtID").text(), "");
    // A short ID is brought to seven digits when stored: 4321 becomes 1004321.
    Widget<QLineEdit>(dialogView, "txtID").setText("4321");
    Widget<QLineEdit>(dialogView, "txtName").setText("Cy");
    Widget<QPushButton>(dialogView, "cmdOk").click();
    EXPECT_EQ(bench.folder.Read("Names/Racers_all.txt"), "1000001 Anna\r\n1000002 Ben Hur\r\n1004321 Cy\r\n");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), "1004321 Cy");
    EXPECT_EQ(Widget<QLabel>(view, "lblQty").text(), "Total number of Racers: 3");

    Widget<QPushButton>(view, "cmdOk").click();
    // Program.Roster counts from 1 here while the list widget counts from 0, so the third racer is
    // Roster[3] but item(2).
    EXPECT_EQ(program.Roster[3].ID, "1004321");
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(bench.ui.messages.empty());
}

// A program on the real window system adapter, with the other components faked.
struct QtBench {
    // The order of the members matters: they are destroyed in reverse, so the program goes first,
    // while the ui and the fakes it was given still exist.
    TestBench fakes;
    QtUi ui;
    std::unique_ptr<Program> program;
    QtBench() {
        Platform platform = fakes.MakePlatform();
        // The ui has to be replaced before the program is created from the platform, and the views
        // are registered after that because they need both.
        platform.ui = &ui;
        program = std::make_unique<Program>(fakes.folder.path(), platform);
        RegisterRaceSetupViews(ui, *program);
    }
};

TEST(RaceSetupViews, RegisteredDialogsOpenModalThroughTheAdapterAndCloseAtOk) {
    QtBench bench;
    bench.fakes.folder.Write("Kv40RaceFormatSettings.dat", kRaceFormatLine);
    frmKv40RaceFormat& form = bench.program->RaceFormatForm();
    bool sawDialog = false;
    // Must exist before ShowModal, which does not return until the dialog is closed; the lambda
    // runs inside that call.
    WhenModal clickOk([&](QWidget& modal) {
        sawDialog = modal.windowTitle() == "  Race Format";
        // Time index 9 is written to the file as 9 and gives a race of 10 minutes.
        Widget<QComboBox>(modal, "cmbSelectTime").setCurrentIndex(9);
        Widget<QPushButton>(modal, "cmdOk").click();
    });
    form.ShowModal();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(bench.fakes.folder.Read("Kv40RaceFormatSettings.dat"),
              "-1,9,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n");
    EXPECT_EQ(bench.program->Format.RaceMinutes, 10);

    // Closed from the title bar: a cancel.
    frmOptions& options = bench.program->Options();
    // The earlier clickOk is still alive, but its single shot has been used, so it does not touch
    // this second dialog.
    WhenModal closeIt([](QWidget& modal) { modal.close(); });
    options.ShowModal();
    EXPECT_FALSE(options.Loaded());
    EXPECT_FALSE(bench.fakes.folder.Exists("Kv40Settings.dat"));
}

TEST(RaceSetupViews, APortThatCannotBeOpenedOffersTheSettingsDialogAgain) {
    QtBench bench;
    bench.fakes.folder.Write("Kv40RaceFormatSettings.dat", kRaceFormatLine);
    bench.program->MainForm().cmdStart.Caption = "Start";
    frmKv40Settings& form = bench.program->SettingsForm();
    int step = 0;
    std::vector<std::string> seen;
    // OK on port 3, which cannot be opened; "Yes" to choose another port; the dialog is shown again, where
    // Demo Mode and OK end it.
    WhenModal answer([&](QWidget& modal) {
        seen.push_back(Bytes(modal.windowTitle()));
        if (step == 0) {
            // Raised before the clicks because OK may run a further event loop inside this call,
            // and the poll timer there looks for step 1 to recognise the dialog shown again.
            ++step;
            Widget<QComboBox>(modal, "cmbCommPort").setCurrentIndex(3);
            Widget<QRadioButton>(modal, "optAMBrc").click();
            Widget<QPushButton>(modal, "cmdOk").click();
        }
    });
    QTimer poll;
    // WhenModal acts once, so this repeating timer handles what follows: it answers Yes to the
    // message box, then ends the second showing of the dialog. While step is 0 it leaves the first
    // dialog alone.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back(Bytes(box->windowTitle()));
            box->button(QMessageBox::Yes)->click();
        } else if (step == 1 && modal->isVisible() && modal->windowTitle() == "  Settings") {
            ++step;
            seen.push_back("again");
            Widget<QRadioButton>(*modal, "optDemo").click();
            Widget<QPushButton>(*modal, "cmdOk").click();
        }
    });
    poll.start(5);
    form.ShowModal();
    EXPECT_EQ(step, 2);
    // The order proves the path: first dialog, question about the port, then the dialog again.
    EXPECT_EQ(seen, (std::vector<std::string>{"  Settings", "Com Port", "again"}));
    EXPECT_EQ(bench.program->Settings.DemoMode, -1);
    EXPECT_FALSE(bench.program->SettingsFormObject().Loaded());
}

TEST(QtUiDialogs, TheColourPickerReturnsTheChosenColourOrACancel) {
    QtUi ui;
    CommonDialog dialog;
    dialog.Color = 0x00FF00;
    WhenModal pick([](QWidget& modal) {
        // Casting to a reference throws if the modal window is of another type, so a wrong dialog
        // cannot pass unnoticed.
        auto& picker = dynamic_cast<QColorDialog&>(modal);
        EXPECT_EQ(picker.currentColor(), QColor(0, 255, 0));
        picker.setCurrentColor(QColor(0x11, 0x22, 0x33));
        picker.accept();
    });
    ASSERT_TRUE(dialog.ShowColor(ui));
    // Red 0x11 lands in the lowest byte and blue 0x33 in the highest, giving 0x332211. The start
    // colour 0x00FF00 reads the same in either order, so this line is the one that checks the
    // order.
    EXPECT_EQ(dialog.Color, 0x332211);

    WhenModal cancel([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_FALSE(dialog.ShowColor(ui));
    EXPECT_EQ(dialog.Color, 0x332211);

    dialog.CancelError = true;
    WhenModal cancelAsError([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    // Caught by hand, since the error number has to be checked as well as the type.
    try {
        dialog.ShowColor(ui);
        ADD_FAILURE() << "a cancel must throw when the control reports it as an error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number(), errCancelSelected);
    }
}

TEST(QtUiDialogs, TheOpenDialogReturnsTheChosenPathOrAnEmptyName) {
    QtUi ui;
    TempFolder folder;
    folder.Write("club.txt", "x");
    CommonDialog dialog;
    dialog.DialogTitle = "Select File to Load Names";
    // Descriptions and patterns alternate, separated by bars, so these four parts make two
    // filters.
    dialog.Filter = "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat";
    dialog.InitDir = folder.path();
    const std::string chosen = folder.File("club.txt");
    WhenModal choose([&](QWidget& modal) {
        auto& box = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(box.windowTitle(), "Select File to Load Names");
        // A failed ASSERT here leaves just the lambda, so the dialog would stay open until the
        // watchdog closes it.
        ASSERT_EQ(box.nameFilters().size(), 2);
        EXPECT_TRUE(box.nameFilters()[0].startsWith("Text Files"));
        EXPECT_TRUE(box.nameFilters()[0].contains("*.txt"));
        EXPECT_TRUE(box.nameFilters()[1].startsWith("Dat Files"));
        EXPECT_TRUE(box.nameFilters()[1].contains("*.dat"));
        box.selectFile(QString::fromStdString(chosen));
        // QFileDialog makes accept protected, while it is public in QDialog, hence the call
        // through the base class.
        static_cast<QDialog&>(box).accept();
    });
    ASSERT_TRUE(dialog.ShowOpen(ui));
    EXPECT_EQ(dialog.FileName, chosen);

    WhenModal cancel([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_FALSE(dialog.ShowOpen(ui));
    EXPECT_EQ(dialog.FileName, "");
}

// The filter list of a file dialog shows each filter once, and each still lists only its files.
TEST(QtUiDialogs, EachFilterShowsItsPatternsOnce) {
    // A description that already contains its pattern is shown as it is. Otherwise the patterns
    // are added in brackets, with semicolons turned into spaces: "Old and new" with *.txt;*.dat
    // becomes "Old and new (*.txt *.dat)".
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"Summary Files(*.txt)|*.txt", {"Summary Files(*.txt)"}},
        {"Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat", {"Text Files(*.txt)", "Dat Files(*.dat)"}},
        {"Reports|*.txt", {"Reports (*.txt)"}},
        {"Old and new|*.txt;*.dat", {"Old and new (*.txt *.dat)"}},
    };
    QtUi ui;
    TempFolder folder;
    folder.Write("club.txt", "x");
    folder.Write("club.dat", "x");
    folder.Write("club.csv", "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CommonDialog dialog;
        dialog.DialogTitle = "Open";
        dialog.Filter = c.filter;
        dialog.InitDir = folder.path();
        const QString first = c.shown.first();
        QStringList expected{"club.txt"};
        // The expected files follow from the first filter, the one selected on opening. The names
        // are in sorted order to match the sorted listing, and club.csv belongs to no filter, so
        // it must not appear.
        if (first.contains("*.dat"))
            expected =
                first.contains("*.txt") ? QStringList{"club.dat", "club.txt"} : QStringList{"club.dat"};
        QStringList shown;
        QStringList listed;
        WhenModal look([&](QWidget& modal) {
            // These object names belong to the file dialog drawn by Qt itself. If a child is not
            // found, its result list stays empty and the comparison after the dialog fails.
            auto* types = modal.findChild<QComboBox*>("fileTypeCombo");
            if (types) {
                for (int i = 0; i < types->count(); ++i)
                    shown << types->itemText(i);
            }
            auto* list = modal.findChild<QListView*>("listView");
            if (list) {
                // The files (not the folder's subfolders, listed whatever the filter) the list shows.
                auto files = [list] {
                    QStringList names;
                    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
                        const QString entry = list->model()->index(r, 0, list->rootIndex()).data().toString();
                        if (entry.startsWith("club"))
                            names << entry;
                    }
                    return names;
                };
                // The folder is read in the background, slowly on a busy machine: wait for the files the
                // filter lets through, bounding only a hang (a list that also shows another file fails).
                (void)QTest::qWaitFor(
                    [&] {
                        QStringList now = files();
                        now.sort();
                        return now == expected;
                    },
                    15000);
                // Read again whether or not the wait succeeded, so that after a timeout the
                // comparison below reports the files actually listed.
                listed = files();
            }
            static_cast<QDialog&>(modal).reject();
        });
        EXPECT_FALSE(dialog.ShowOpen(ui));
        EXPECT_EQ(shown, c.shown);
        listed.sort();
        EXPECT_EQ(listed, expected) << "the first filter lists only its files";
    }
}

} // namespace
} // namespace qv::test
