// The browser window: a web view with an address box, a toolbar and a status bar; the caption follows
// the page shown.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class WebView;

// "Kv40StartPage.dat" in the program folder: the start page address as one quoted text.
inline const char* const StartPageFile = "Kv40StartPage.dat";
// Only its first line is read, and of that no more than StartPageReadLimit bytes, far more than any
// address. Throws EngineError when the file is missing, is no regular file or holds no field.
constexpr size_t StartPageReadLimit = 64 * 1024;
std::string ReadStartPageSetting(Program& program);

// A combo box with an edit field: the typed text and its own list.
struct AddressBox {
    std::string Text;
    std::vector<std::string> List;
};

// A toolbar button: its key, its tool-tip and the key of its picture in the image list.
struct ToolButton {
    std::string Key;
    std::string ToolTipText;
    std::string Image;
};

class frmKv40Browser : public Form {
public:
    explicit frmKv40Browser(Program& program);

    std::string StartingAddress;
    AddressBox cboAddress;
    std::array<ToolButton, 6> tbToolBar;
    std::vector<std::string> imlIcons; // picture keys
    std::string StatusBar1Panel1;      // the status bar's one panel
    std::unique_ptr<WindowTimer> timTimer;
    // The inner size of the window's page area and the web view's size in it, in twips.
    int ScaleWidth = 0, ScaleHeight = 0;
    int brwWebBrowserWidth = 0, brwWebBrowserHeight = 0;

    // The window system's web view of this window, made on first use; null when there is none.
    std::function<WebView*()> WebViewSource;

    void Form_Resize();
    void brwWebBrowser_StatusTextChange(const std::string& text);
    void brwWebBrowser_DownloadComplete();
    void cboAddress_Click();
    void cboAddress_KeyPress(int16_t& KeyAscii);
    void timTimer_Timer();

protected:
    void InitDesign() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    // The web view; throws EngineError when the window system has none, as a missing control would.
    WebView& brwWebBrowser();
};

} // namespace qv
