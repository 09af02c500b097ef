// A program on the real window system adapter, with the real main and results windows and the other
// components faked, for tests that drive the results windows by mouse and key events.
#pragma once

#include "../modal_steps.h"
#include "fakes.h"

#include "platform/qt_ui.h"
#include "program/program.h"
#include "race_control/main_form.h"
#include "ui/race_control/main_window_view.h"
#include "ui/race_results/race_results_views.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

class ResultsWindowsOnScreen : public ::testing::Test {
protected:
    TestBench fakes;
    QtUi ui;
    std::unique_ptr<Program> owned;
    Program* program = nullptr;
    std::unique_ptr<MainWindowView> mainView;
    ModalSteps steps;

    // Brings the program up on the folder as it stands; the start-up's boxes get Enter.
    void StartProgram() {
        Platform platform = fakes.MakePlatform();
        platform.ui = &ui;
        owned = std::make_unique<Program>(fakes.folder.path(), platform);
        program = owned.get();
        mainView = std::make_unique<MainWindowView>(program->MainForm());
        ui.RegisterView(program->MainForm(), [this](Form&) { return mainView.get(); });
        RegisterRaceResultsViews(ui, *program);
        program->MainForm().EnsureLoaded();
    }
};

} // namespace qv::test
