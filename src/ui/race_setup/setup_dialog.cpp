/*
 * Ties a dialog to a Form as its observer. Form changes and show events meet in RefreshBlocked,
 * which blocks the child widgets' signals, sets the title and calls the derived Refresh. List
 * picks travel the other way: into the control first, then through FormChanged to a redraw.
 */
#include "ui/race_setup/setup_dialog.h"

#include "ui/race_setup/view_binding.h"

#include <QShowEvent>
#include <QSignalBlocker>

namespace qv {

// Nothing is drawn here, because the derived class and its widgets do not exist yet. The form must
// outlive the dialog, whose destructor still calls it.
SetupDialog::SetupDialog(Form& form, QWidget* parent) : QDialog(parent), form_(form) {
    form_.AddObserver(this);
}

SetupDialog::~SetupDialog() {
    form_.RemoveObserver(this);
}

void SetupDialog::FormChanged() {
    RefreshBlocked();
}

void SetupDialog::FormHidden() {
    // done is called directly, so an overridden reject is not entered again.
    if (isVisible())
        QDialog::done(QDialog::Rejected);
}

void SetupDialog::showEvent(QShowEvent* event) {
    RefreshBlocked();
    QDialog::showEvent(event);
}

void SetupDialog::RefreshBlocked() {
    if (refreshing_)
        return;
    refreshing_ = true;
    // Drawing the form must not come back as user input.
    QList<QWidget*> widgets = findChildren<QWidget*>();
    // The blockers hold plain pointers until the function returns, so Refresh must not delete a
    // child widget.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    blockers.reserve(static_cast<size_t>(widgets.size()));
    for (QWidget* widget : widgets)
        blockers.push_back(std::make_unique<QSignalBlocker>(widget));
    setWindowTitle(Text(form_.Caption));
    Refresh();
    refreshing_ = false;
}

void SetupDialog::TakeFocusRequest(std::string& request) {
    if (request.empty())
        return;
    if (QWidget* widget = findChild<QWidget*>(Text(request)))
        widget->setFocus();
    // Cleared even when no widget has that name, so a request is tried once.
    request.clear();
}

void SetupDialog::BindList(QComboBox* widget, ComboBox& control) {
    connect(widget, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, &control](int index) {
        control.SetListIndex(index);
        FormChanged();
    });
}

QPushButton* SetupDialog::NamedButton(const char* objectName, bool isDefault) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setDefault(isDefault);
    return button;
}

} // namespace qv
