// Window controls held as data: what a view draws and what the handlers and other windows read.
#pragma once

#include "common/errors.h"
#include "core/interfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// Colours are RGB values as the program stores them: 0x00BBGGRR.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kLightGrey = 0xE0E0E0;

struct Label {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    int32_t BackColor = kBlack;
    int32_t ForeColor = kBlack;
    std::string ToolTipText;
    double FontSize = 8.25; // points
};

struct TextBox {
    std::string Text;
    bool Visible = true;
    bool Enabled = true;
    std::string ToolTipText{};
};

struct CommandButton {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    std::string ToolTipText;
};

struct CheckBox {
    std::string Caption;
    int16_t Value = 0; // 0 or 1
    bool Visible = true;
    bool Enabled = true;
    std::string ToolTipText;

    // Sets a value read from a file: 0 clear, 1 checked, 2 greyed; any other value throws
    // errInvalidPropertyValue and leaves the box as it was.
    void SetValue(int16_t value);
};

struct ImageBox {
    std::string Picture; // full path of the loaded picture, empty for none
    bool Visible = true;
};

struct MenuItem {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
};

struct Frame {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    int32_t BackColor = kLightGrey;
    std::string ToolTipText{};
};

// An option button; buttons of one group clear each other (see OptionGroup).
struct OptionButton {
    std::string Caption;
    bool Value = false;
    bool Visible = true;
    bool Enabled = true;
    std::string ToolTipText;
    std::function<void()> Click; // runs when the button becomes selected, by a click or from code
};

// The option buttons of one frame: selecting one clears the others and runs its Click handler.
class OptionGroup {
public:
    void Add(OptionButton& button) { buttons_.push_back(&button); }
    void Set(OptionButton& button, bool value);
    OptionButton* Selected() const;

private:
    std::vector<OptionButton*> buttons_;
};

// A drop-down list (pick only) or list box: items and the selected position (-1 = none).
class ComboBox {
public:
    std::string ToolTipText;
    bool Visible = true;
    bool Enabled = true;

    void Clear();
    void AddItem(const std::string& item);
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    int ListIndex() const { return listIndex_; }
    // -1 clears the selection; a position outside the list throws errInvalidPropertyValue.
    void SetListIndex(int index);
    // The selected item's text, empty without selection.
    std::string Text() const;
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

// A window timer of a form. Its host (the window system, or a test's fake) fires it every Interval ms
// while it is enabled.
class WindowTimer {
public:
    WindowTimer(TimerHost* host, int interval, bool enabled);
    ~WindowTimer();
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    // Runs the handler (called by the host).
    void Fire();
    std::function<void()> OnTimer;

private:
    TimerHost* host_;
    int interval_;
    bool enabled_;
};

} // namespace qv
