// The about window.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>

namespace qv {

class frmKv40About;

class AboutView : public FormDialog {
    Q_OBJECT

public:
    explicit AboutView(frmKv40About& form, QWidget* parent = nullptr);
    QLabel* Version() const { return version_; }

protected:
    void Refresh() override;

private:
    // Held by reference: the form must outlive this window.
    frmKv40About& about_;
    // The labels are children of the window, so Qt deletes them with it.
    QLabel* logo_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* notes_ = nullptr;
};

} // namespace qv
