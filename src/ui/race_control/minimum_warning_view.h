// The self-closing minimum-lap warning window.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>

namespace qv {

class frmMinimumWarning;

class MinimumWarningView : public FormDialog {
    Q_OBJECT

public:
    explicit MinimumWarningView(frmMinimumWarning& form, QWidget* parent = nullptr);
    QLabel* Text() const { return text_; }

protected:
    // Returns early when the label already shows the form's text, so margins and window size are
    // worked out again only after a change.
    void Refresh() override;

private:
    frmMinimumWarning& warning_;
    QLabel* text_ = nullptr;
};

} // namespace qv
