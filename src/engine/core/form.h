// Base of every window's form: loaded / visible state, load and unload, and change notification for views.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class Program;
class Ui;

// The window system of a program (defined with the program context, above this layer).
Ui& WindowSystem(Program& program);

// What a view hears from its form.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void FormChanged() = 0; // controls changed: redraw
    virtual void FormHidden() = 0;  // hidden or unloaded: close the window
};

class Form {
public:
    Form(Program& program, std::string caption);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::string Caption;

    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    bool ShownModal() const { return modal_; }

    // Loads the form hidden when it is not loaded: controls get their design values, then Form_Load runs.
    void EnsureLoaded();
    // Shows the form modeless / modal through the window system (loading it first when needed).
    void Show();
    void ShowModal();
    void Hide();
    // Unloads: the window closes, and the next touch loads it again from its design values.
    void Unload();

    // Views: tell the form's observers that controls changed / the window must close.
    void Changed();
    void AddObserver(FormObserver* observer);
    void RemoveObserver(FormObserver* observer);

    Program& program() { return program_; }

protected:
    // Sets every control to its design value; runs before each load.
    virtual void InitDesign() = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    Program& program_;

private:
    void NotifyHidden();
    bool loaded_ = false;
    bool loading_ = false;
    bool visible_ = false;
    bool modal_ = false;
    std::vector<FormObserver*> observers_;
};

} // namespace qv
