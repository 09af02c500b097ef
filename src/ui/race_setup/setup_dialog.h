// Base of the race setup views: a dialog that shows its form, closes when the form hides or unloads,
// blocks its widgets' signals while drawing and moves the focus where the form asks.
#pragma once

#include "core/controls.h"
#include "core/form.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <string>

namespace qv {

class SetupDialog : public QDialog, public FormObserver {
public:
    explicit SetupDialog(Form& form, QWidget* parent = nullptr);
    ~SetupDialog() override;

    void FormChanged() override;
    void FormHidden() override;

protected:
    // Draws every control of the form into its widget; signals of the widgets are blocked meanwhile.
    virtual void Refresh() = 0;
    // Moves the focus to the widget named by a form's focus request and empties the request.
    void TakeFocusRequest(std::string& request);
    void showEvent(QShowEvent* event) override;
    bool refreshing() const { return refreshing_; }
    // A list's pick goes to its control and the dialog is drawn again.
    void BindList(QComboBox* widget, ComboBox& control);
    // A push button with the control name its tests find it by.
    QPushButton* NamedButton(const char* objectName, bool isDefault = false);

private:
    void RefreshBlocked();
    Form& form_;
    bool refreshing_ = false;
};

} // namespace qv
