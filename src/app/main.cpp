// Builds the application, the adapters and the engine, and shows the main race window.
#include "platform/chm_help.h"
#include "platform/espeak_speech.h"
#include "platform/qt_printer.h"
#include "platform/qt_serial.h"
#include "platform/qt_text.h"
#include "platform/qt_timers.h"
#include "platform/qt_ui.h"
#include "platform/sdl_sound.h"
#include "platform/shutdown_signals.h"
#include "platform/system.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "ui/announcements/announcement_views.h"
#include "ui/common/fonts.h"
#include "ui/common/guarded_application.h"
#include "ui/info_windows/web_engine_setup.h"
#include "ui/race_control/main_window_view.h"
#include "ui/race_control/race_control_views.h"
#include "ui/race_results/race_results_views.h"
#include "ui/race_setup/race_setup_views.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // A file-size limit then fails the write that crosses it, as a full disk does, and the program says so.
    std::signal(SIGXFSZ, SIG_IGN);
    qv::PrepareWebEngine();
    qv::GuardedApplication app(argc, argv);
    qv::MapWindowsFonts();
    const std::string folder = qv::Bytes(QCoreApplication::applicationDirPath());

    qv::QtUi ui;
    app.SetMessageBoxes(ui);
    qv::QtTimerHost timers;
    qv::QtRaceTimer raceTimer;
    qv::SdlAudioOutput audio; // the program's own sound pool plays on it
    qv::EspeakSpeech speech;
    qv::QtSerialPort serial(folder);
    qv::QtPrinter printer;
    qv::SystemClock clock;
    qv::StdRandom random;
    qv::ChmHelpViewer help;
    qv::Platform platform;
    platform.ui = &ui;
    platform.timers = &timers;
    platform.raceTimer = &raceTimer;
    platform.audio = &audio;
    platform.speech = &speech;
    platform.serial = &serial;
    platform.printer = &printer;
    platform.clock = &clock;
    platform.random = &random;
    platform.help = &help;

    qv::Program program(folder, platform);
    qv::frmKv40Timer& main = program.MainForm();
    qv::MainWindowView mainWindow(main);
    ui.RegisterView(main, [&mainWindow](qv::Form&) { return &mainWindow; });
    qv::RegisterRaceControlViews(ui, program);
    qv::RegisterRaceSetupViews(ui, program);
    qv::RegisterAnnouncementViews(ui, program);
    qv::RegisterRaceResultsViews(ui, program);
    ui.SetHandCursorFile(program.Path("\\images\\handred.ico"));
    // A system shut-down, a log-out or a kill ends the program as its own unload does: the port closed, the
    // lag mode and the racers record stored, no questions asked. Nobody may be there to answer a box, so a
    // file that cannot be stored is told on standard error and the other one is still stored. Then the
    // program ends there and then, as the unload ends it: an open window, box or start countdown would
    // otherwise keep it running in its own event loop until it closed, long after the files were stored.
    qv::ShutdownSignals shutdown([&main] {
        for (const std::string& error : main.UnloadUnattended())
            std::fprintf(stderr, "%s\n", error.c_str());
        std::fflush(nullptr);
        _exit(0);
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&main] { main.Unload(); });
    // The main window is the start-up object: loading it brings the program up and shows it.
    main.EnsureLoaded();
    if (main.Ended)
        return 0;
    return app.exec();
}
