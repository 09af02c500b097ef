#include "ui/common/form_dialog.h"

namespace qv {

FormDialog::FormDialog(Form& form, QWidget* parent) : QDialog(parent), form_(form) {
    form_.AddObserver(this);
}

FormDialog::~FormDialog() {
    form_.RemoveObserver(this);
}

void FormDialog::FormChanged() {
    setWindowTitle(Latin1(form_.Caption));
    Refresh();
}

void FormDialog::FormHidden() {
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

} // namespace qv
