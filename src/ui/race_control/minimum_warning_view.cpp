#include "ui/race_control/minimum_warning_view.h"

#include "race_control/minimum_warning_form.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

MinimumWarningView::MinimumWarningView(frmMinimumWarning& form, QWidget* parent)
    : FormDialog(form, parent), warning_(form) {
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setMinimumWidth(320);
    layout->addWidget(text_);
    auto* ok = new QPushButton(qv::Text(form.cmdOK.Caption), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { warning_.cmdOk_Click(); });
    setModal(false);
    FormChanged();
}

void MinimumWarningView::Refresh() {
    text_->setText(qv::Text(warning_.txtWarning.Text));
}

} // namespace qv
