// Message boxes, modal and modeless windows, the mouse pointer and the event loop on Qt Widgets.
#pragma once

#include "core/interfaces.h"

#include <QWidget>

#include <functional>
#include <map>

namespace qv {

// Makes the Qt window of a form; registered by the views layer.
using ViewFactory = std::function<QWidget*(Form& form)>;

class QtUi : public Ui {
public:
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    void ShowModal(Form& form) override;
    void ShowModeless(Form& form) override;
    void SetMousePointer(MousePointer pointer) override;
    void DoEvents() override;

    void RegisterView(Form& form, ViewFactory factory) { factories_[&form] = std::move(factory); }
    // The window showing a form, made on first use.
    QWidget* ViewOf(Form& form);

private:
    std::map<Form*, ViewFactory> factories_;
    std::map<Form*, QWidget*> views_;
};

} // namespace qv
