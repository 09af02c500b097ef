/*
 * Holds the state changes of the controls that need more than a plain assignment. Lists and option
 * groups keep their selection consistent, while timers report changes to their host. The host may
 * be null, but otherwise must outlive the timer, whose destructor still calls it.
 */
#include "core/controls.h"

namespace qv {

void OptionGroup::Set(OptionButton& button, bool value) {
    // Clearing a button runs no Click and may leave the group with nothing selected.
    if (!value) {
        button.Value = false;
        return;
    }
    // The others are cleared before Click runs, so a handler calling Selected() finds the new
    // button.
    for (OptionButton* b : buttons_) {
        if (b != &button)
            b->Value = false;
    }
    button.Value = true;
    if (button.Click)
        button.Click();
}

OptionButton* OptionGroup::Selected() const {
    for (OptionButton* b : buttons_) {
        if (b->Value)
            return b;
    }
    return nullptr;
}

void CheckBox::SetValue(int16_t value) {
    if (value < 0 || value > 2)
        throw EngineError(errInvalidPropertyValue);
    Value = value;
}

void ComboBox::Clear() {
    items_.clear();
    // Without this reset, Text() would index into the emptied list.
    listIndex_ = -1;
}

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
}

const std::string& ComboBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        throw EngineError(errInvalidPropertyValue);
    return items_[static_cast<size_t>(index)];
}

void ComboBox::SetListIndex(int index) {
    // With three items, -1 to 2 pass.
    if (index < -1 || index >= ListCount())
        throw EngineError(errInvalidPropertyValue);
    listIndex_ = index;
}

std::string ComboBox::Text() const {
    if (listIndex_ < 0)
        return std::string();
    return items_[static_cast<size_t>(listIndex_)];
}

WindowTimer::WindowTimer(TimerHost* host, int interval, bool enabled)
    : host_(host), interval_(interval), enabled_(enabled) {
    if (host_ && enabled_)
        host_->TimerChanged(*this);
}

WindowTimer::~WindowTimer() {
    if (host_)
        host_->TimerDestroyed(*this);
}

void WindowTimer::SetEnabled(bool enabled) {
    // An unchanged value returns early, so the host isn't notified again.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (host_)
        host_->TimerChanged(*this);
}

void WindowTimer::SetInterval(int interval) {
    if (interval_ == interval)
        return;
    interval_ = interval;
    if (host_)
        host_->TimerChanged(*this);
}

void WindowTimer::Fire() {
    // A call arriving after the timer was disabled does nothing.
    if (enabled_ && OnTimer)
        OnTimer();
}

} // namespace qv
