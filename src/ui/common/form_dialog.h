// A dialog window bound to an engine form: redrawn when the form changes, closed when it hides.
#pragma once

#include "core/form.h"

#include <QDialog>
#include <QString>

#include <string>

namespace qv {

inline QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.c_str(), static_cast<int>(s.size()));
}

class FormDialog : public QDialog, public FormObserver {
    Q_OBJECT

public:
    FormDialog(Form& form, QWidget* parent = nullptr);
    ~FormDialog() override;

    void FormChanged() override;
    void FormHidden() override;

protected:
    // Copies the form's controls into the widgets.
    virtual void Refresh() = 0;
    // The title bar's close button: by default the form unloads, as a window closed by the user does.
    void reject() override;
    Form& form_;

private:
    bool closing_ = false;
};

} // namespace qv
