/*
 * Shows a search form's caption and progress values in a small modeless window. The constructor
 * builds the label and bar, and Refresh copies the form's current state into them; nothing flows
 * back to the form.
 */
#include "ui/timing_input/auto_search_view.h"

#include "timing_input/auto_search_form.h"

#include <QVBoxLayout>

namespace qv {

AutoSearchView::AutoSearchView(frmAutoSearch& form, QWidget* parent)
    : FormDialog(form, parent), search_(form) {
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    setModal(false);
    resize(360, 90);
    FormChanged();
}

void AutoSearchView::Refresh() {
    label_->setText(Text(search_.lblProgress.Caption));
    // The range goes in before the value because QProgressBar ignores a value outside its current
    // range: 150 would be lost while the maximum was still 100.
    bar_->setRange(search_.pbProgress.Min, search_.pbProgress.Max);
    bar_->setValue(search_.pbProgress.Value);
    bar_->setVisible(search_.pbProgress.Visible);
}

} // namespace qv
