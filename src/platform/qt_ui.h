// Message boxes, modal and modeless windows, the mouse pointer and the event loop on Qt Widgets.
#pragma once

#include "core/interfaces.h"

#include <QWidget>

#include <functional>
#include <map>
#include <set>

namespace qv {

// Makes the Qt window of a form; registered by the views layer.
using ViewFactory = std::function<QWidget*(Form& form)>;

class QtUi : public Ui {
public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     const std::string& title) override;
    void ShowModal(Form& form) override;
    void ShowModeless(Form& form) override;
    void SetMousePointer(MousePointer pointer) override;
    void DoEvents() override;
    void Beep() override;
    void ShowNotice(const std::string& text, const std::string& title) override;
    // QFileDialog and QColorDialog; a dialog closed without a choice is a cancel.
    bool ShowOpenDialog(const CommonDialog& dialog, std::string& chosen) override;
    bool ShowSaveDialog(const CommonDialog& dialog, std::string& chosen) override;
    bool ShowColorDialog(const CommonDialog& dialog, int32_t& chosen) override;

    void RegisterView(Form& form, ViewFactory factory) { factories_[&form] = std::move(factory); }
    // The icon of the hand pointer; loaded again whenever the hand is chosen.
    void SetHandCursorFile(const std::string& path) { handCursorFile_ = path; }
    // The window showing a form, made on first use.
    QWidget* ViewOf(Form& form);

private:
    std::map<Form*, ViewFactory> factories_;
    std::map<Form*, QWidget*> views_;
    std::set<QWidget*> inExec_; // dialogs whose exec() is running
    std::string handCursorFile_;
};

} // namespace qv
