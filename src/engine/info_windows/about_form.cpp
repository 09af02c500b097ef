/*
 * Fills the about window in two steps: the design step sets the fixed texts, and the load step
 * puts in what is worked out at run time, namely the caption with the program title, the version
 * text and the logo path. The OK button unloads the window.
 */
#include "info_windows/about_form.h"

#include "common/paths.h"
#include "program/program.h"

namespace qv {

namespace {
constexpr int kMajor = 6, kMinor = 9, kRevision = 0;
}

frmKv40About::frmKv40About(Program& program) : Form(program, "About") {}

void frmKv40About::InitDesign() {
    Caption = "About";
    picLogo = ImageBox{};
    lblVersion = Label{};
    lblDescription = Label{"A lap counter and race timer for radio-controlled model car racing.",
                           true,
                           true,
                           kLightGrey,
                           kBlack,
                           {},
                           8.25};
    lblDisclaimer = Label{"Warning: this program is provided as is, without warranty of any kind.",
                          true,
                          true,
                          kLightGrey,
                          kBlack,
                          {},
                          8.25};
    Label1 = Label{"Up to fourteen cars, timed by transponder or by the built-in demo.",
                   true,
                   true,
                   kLightGrey,
                   kBlack,
                   {},
                   8.25};
    Label2 = Label{"Thanks to every club that raced with it.", true, true, kLightGrey, kBlack, {}, 8.25};
    cmdOk = CommandButton{"OK", true, true, {}};
}

void frmKv40About::Form_Load() {
    Caption = std::string("About ") + ProgramTitle;
    // Joined from the three constants at the top, here "Version 6.9.0", so a new version number is
    // set there and not in this text.
    lblVersion.Caption =
        "Version " + std::to_string(kMajor) + "." + std::to_string(kMinor) + "." + std::to_string(kRevision);
    // A missing logo leaves the picture empty.
    std::string logo = program_.Path("\\images\\kslogo245_77.jpg");
    // The length test treats a logo file of 0 bytes like a missing one, so the picture is set only
    // to a file that has content.
    picLogo.Picture = FileLength(logo) > 0 ? logo : std::string();
}

void frmKv40About::cmdOk_Click() {
    Unload();
}

} // namespace qv
