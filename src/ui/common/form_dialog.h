// A dialog window bound to an engine form: redrawn when the form changes, closed when it hides.
#pragma once

#include "core/controls.h"
#include "core/form.h"
#include "ui/common/view_binding.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>

#include <string>

namespace qv {

class FormDialog : public QDialog, public FormObserver {
    Q_OBJECT

public:
    FormDialog(Form& form, QWidget* parent = nullptr);
    ~FormDialog() override;

    void FormChanged() override;
    void FormHidden() override;

protected:
    // Copies the form's controls into the widgets; their signals are blocked meanwhile, so drawing the
    // form never comes back as user input.
    virtual void Refresh() = 0;
    // The title bar's close button: by default the form unloads, as a window closed by the user does.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    // Moves the focus to the widget named by a form's focus request and empties the request.
    void TakeFocusRequest(std::string& request);
    // A list's pick goes to its control and the dialog is drawn again.
    void BindList(QComboBox* widget, ComboBox& control);
    // A push button with the control name its tests find it by.
    QPushButton* NamedButton(const char* objectName, bool isDefault = false);
    Form& form_;

private:
    void RefreshBlocked();
    bool closing_ = false;
    bool refreshing_ = false;
};

} // namespace qv
