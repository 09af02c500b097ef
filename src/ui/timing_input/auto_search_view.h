// The port-search window with its progress bar.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>
#include <QProgressBar>

namespace qv {

class frmAutoSearch;

class AutoSearchView : public FormDialog {
    Q_OBJECT

public:
    explicit AutoSearchView(frmAutoSearch& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;

private:
    frmAutoSearch& search_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace qv
