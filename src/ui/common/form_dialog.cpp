/*
 * Keeps a dialog in step with its engine form by observing it from construction to destruction.
 * Form changes and show events both lead to RefreshBlocked, which silences the child widgets and
 * calls the subclass's Refresh. Closing works from either side: the form hiding ends the dialog,
 * and rejecting the dialog unloads the form.
 */
#include "ui/common/form_dialog.h"

#include <QShowEvent>
#include <QSignalBlocker>

#include <memory>
#include <vector>

namespace qv {

FormDialog::FormDialog(Form& form, QWidget* parent) : QDialog(parent), form_(form) {
    form_.AddObserver(this);
}

FormDialog::~FormDialog() {
    form_.RemoveObserver(this);
}

void FormDialog::FormChanged() {
    RefreshBlocked();
}

void FormDialog::FormHidden() {
    // Ending the dialog can bring another hide notice back here; the flag stops that recursion.
    if (closing_)
        return;
    closing_ = true;
    done(0);
    hide();
    closing_ = false;
}

void FormDialog::reject() {
    if (form_.Loaded())
        form_.Unload();
    QDialog::reject();
}

void FormDialog::showEvent(QShowEvent* event) {
    RefreshBlocked();
    QDialog::showEvent(event);
}

void FormDialog::RefreshBlocked() {
    // A change reported while drawing is dropped, not queued.
    if (refreshing_)
        return;
    refreshing_ = true;
    // A refresh that fails must not leave the window refusing every later one.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{refreshing_};
    QList<QWidget*> widgets = findChildren<QWidget*>();
    // Destroyed before the guard above, so signals are live again before refreshing_ clears.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    blockers.reserve(static_cast<size_t>(widgets.size()));
    for (QWidget* widget : widgets)
        blockers.push_back(std::make_unique<QSignalBlocker>(widget));
    setWindowTitle(Text(form_.Caption));
    Refresh();
}

void FormDialog::TakeFocusRequest(std::string& request) {
    if (request.empty())
        return;
    if (QWidget* widget = findChild<QWidget*>(Text(request)))
        widget->setFocus();
    // Emptied even when no widget matches, so a stale name cannot take the focus later.
    request.clear();
}

void FormDialog::BindList(QComboBox* widget, ComboBox& control) {
    connect(widget, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, &control](int index) {
        control.SetListIndex(index);
        FormChanged();
    });
}

QPushButton* FormDialog::NamedButton(const char* objectName, bool isDefault) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setDefault(isDefault);
    return button;
}

} // namespace qv
