#include "info_windows/browser_form.h"

#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_files.h"
#include "info_windows/web_view.h"
#include "program/program.h"

namespace qv {

namespace {
// The web view stands this far inside the page area, in twips.
constexpr int kWebViewMargin = 100;
// The design size of the page area, in twips.
constexpr int kDesignWidth = 11400, kDesignHeight = 7200;

// A control's size cannot be negative.
int NonNegative(int twips) {
    if (twips < 0)
        throw EngineError(errInvalidPropertyValue);
    return twips;
}
} // namespace

std::string ReadStartPageSetting(Program& program) {
    const std::string start = ReadFilePart(program.Path(StartPageFile), 0, StartPageReadLimit);
    FieldReader in(start.substr(0, start.find('\n')));
    return in.ReadString();
}

frmKv40Browser::frmKv40Browser(Program& program) : Form(program, "") {}

void frmKv40Browser::InitDesign() {
    Caption.clear();
    StartingAddress.clear();
    cboAddress = AddressBox{};
    const char* const keys[] = {"Back", "Forward", "Stop", "Refresh", "Home", "Search"};
    imlIcons.assign(std::begin(keys), std::end(keys));
    for (size_t i = 0; i < tbToolBar.size(); ++i)
        tbToolBar[i] = ToolButton{keys[i], keys[i], keys[i]};
    StatusBar1Panel1.clear();
    ScaleWidth = kDesignWidth;
    ScaleHeight = kDesignHeight;
    brwWebBrowserWidth = kDesignWidth - kWebViewMargin;
    brwWebBrowserHeight = kDesignHeight - kWebViewMargin;
    timTimer = std::make_unique<WindowTimer>(program_.timers(), 5, false);
    timTimer->OnTimer = [this] { timTimer_Timer(); };
}

WebView& frmKv40Browser::brwWebBrowser() {
    WebView* view = WebViewSource ? WebViewSource() : nullptr;
    if (view == nullptr)
        throw EngineError(errDeviceUnavailable);
    return *view;
}

void frmKv40Browser::Form_Load() {
    // The toolbar is drawn with the window; every step below passes over a failure and goes on.
    Changed();
    Form_Resize();
    SkipOnError([&] { StartingAddress = ReadStartPageSetting(program_); });
    if (StartingAddress.empty())
        return;
    cboAddress.Text = StartingAddress;
    cboAddress.List.push_back(cboAddress.Text);
    timTimer->SetEnabled(true);
    SkipOnError([&] { brwWebBrowser().Navigate(StartingAddress); });
    Changed();
}

void frmKv40Browser::Form_Resize() {
    // A window smaller than the margin leaves that side of the web view as it was.
    SkipOnError([&] { brwWebBrowserWidth = NonNegative(ScaleWidth - kWebViewMargin); });
    SkipOnError([&] { brwWebBrowserHeight = NonNegative(ScaleHeight - kWebViewMargin); });
    Changed();
}

void frmKv40Browser::brwWebBrowser_StatusTextChange(const std::string& text) {
    StatusBar1Panel1 = text;
    Changed();
}

void frmKv40Browser::brwWebBrowser_DownloadComplete() {
    SkipOnError([&] { Caption = brwWebBrowser().LocationName(); });
    Changed();
}

void frmKv40Browser::cboAddress_Click() {
    timTimer->SetEnabled(true);
    brwWebBrowser().Navigate(cboAddress.Text);
}

void frmKv40Browser::cboAddress_KeyPress(int16_t& KeyAscii) {
    if (KeyAscii == 13)
        SkipOnError([&] { cboAddress_Click(); });
}

void frmKv40Browser::Form_Unload() {
    timTimer->SetEnabled(false);
}

void frmKv40Browser::timTimer_Timer() {
    WebView& view = brwWebBrowser();
    const std::string was = Caption;
    if (view.Busy()) {
        Caption = "Working...";
    } else {
        timTimer->SetEnabled(false);
        Caption = view.LocationName();
    }
    // The timer runs every 5 ms: the window is redrawn only when the caption changed.
    if (Caption != was)
        Changed();
}

} // namespace qv
