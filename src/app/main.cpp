// Builds the application, the adapters and the engine, and shows the main race window.
#include "core/program.h"
#include "platform/qt_timers.h"
#include "platform/qt_ui.h"
#include "platform/system.h"
#include "race_control/main_form.h"
#include "race_control/race_reset.h"
#include "race_control/race_screen.h"
#include "race_control/records.h"
#include "ui/race_control/race_screen_view.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();

    qv::QtUi ui;
    qv::QtTimerHost timers;
    qv::QtRaceTimer raceTimer;
    qv::SilentSound sound;
    qv::SilentSpeech speech;
    qv::NoSerialPort serial;
    qv::NoPrinter printer;
    qv::SystemClock clock;
    qv::StdRandom random;
    qv::Platform platform{&ui, &timers, &raceTimer, &sound, &speech, &serial, &printer, &clock, &random};

    qv::Program program(folder, platform);
    try {
        qv::LoadSettingsFile(program, "Kv40Settings.dat", program.Settings);
    } catch (const std::exception& e) {
        program.MsgBox(e.what());
    }
    qv::LoadRacersFile(program, "Racers.dat", program.Racers);

    qv::frmKv40Timer& main = program.MainForm();
    for (int f = 1; f <= qv::FlagCount; ++f) {
        main.lblID[f].Caption = std::to_string(f);
        for (auto* column : {&main.lblID, &main.lblName, &main.lblLapNum, &main.lblLapTime, &main.lblLagTime,
                             &main.lblBest})
            (*column)[f].BackColor = program.Settings.IDColor[f];
    }
    main.lblDemo.Visible = program.Settings.DemoMode != 0;

    qv::RaceScreenView view(main);
    view.show();
    return app.exec();
}
