/*
 * Moves a form between unloaded, hidden and shown, and tells its observers about it. Both ways of
 * showing pass through EnsureLoaded, so InitDesign and Form_Load have run before the window system
 * gets the form. Hide and Unload clear the visible and modal flags before observers hear
 * FormHidden.
 */
#include "core/form.h"

#include "core/interfaces.h"

#include <algorithm>

namespace qv {

Form::Form(Program& program, std::string caption) : Caption(std::move(caption)), program_(program) {}

void Form::EnsureLoaded() {
    // A handler of the form that touches its own controls while loading must not load it again.
    if (loaded_ || loading_)
        return;
    loading_ = true;
    InitDesign();
    // Set before Form_Load, so code in that handler already finds Loaded() true.
    loaded_ = true;
    Form_Load();
    loading_ = false;
    Changed();
}

void Form::Show() {
    EnsureLoaded();
    visible_ = true;
    modal_ = false;
    WindowSystem(program_).ShowModeless(*this);
}

void Form::ShowModal() {
    EnsureLoaded();
    // The flags come before the call, which returns once the form is hidden again; set afterwards,
    // they would mark a closed form visible.
    visible_ = true;
    modal_ = true;
    WindowSystem(program_).ShowModal(*this);
}

void Form::Hide() {
    if (!visible_)
        return;
    visible_ = false;
    modal_ = false;
    NotifyHidden();
}

void Form::Unload() {
    if (!loaded_)
        return;
    Form_Unload();
    loaded_ = false;
    bool wasVisible = visible_;
    visible_ = false;
    modal_ = false;
    if (wasVisible)
        NotifyHidden();
}

void Form::Changed() {
    // Iterates over a copy, so an observer may remove itself during the call.
    for (FormObserver* o : std::vector<FormObserver*>(observers_))
        o->FormChanged();
}

void Form::NotifyHidden() {
    for (FormObserver* o : std::vector<FormObserver*>(observers_))
        o->FormHidden();
}

void Form::AddObserver(FormObserver* observer) {
    observers_.push_back(observer);
}

void Form::RemoveObserver(FormObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace qv
