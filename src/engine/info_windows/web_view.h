// The web view of the browser window, as its form reads and drives it.
#pragma once

#include <string>

namespace qv {

// Its events (status text changed, download complete) reach the form's handlers through the view.
class WebView {
public:
    virtual ~WebView() = default;
    // Starts loading the address; returns at once.
    virtual void Navigate(const std::string& address) = 0;
    // The title of the page shown.
    virtual std::string LocationName() = 0;
    // True while a page loads.
    virtual bool Busy() = 0;
};

} // namespace qv
