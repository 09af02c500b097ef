/*
 * Shows the form's grid above one button in a modeless window. Clicks go to the form's
 * Command1_Click, and Refresh redraws the table from the form.
 */
#include "ui/timing_input/hits_view.h"

#include "timing_input/hits_form.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

HitsView::HitsView(frmHits& form, QWidget* parent) : FormDialog(form, parent), hits_(form) {
    auto* layout = new QVBoxLayout(this);
    table_ = new GridView(form.grdHits, this);
    layout->addWidget(table_);
    auto* reset = new QPushButton(this);
    layout->addWidget(reset);
    connect(reset, &QPushButton::clicked, this, [this] { hits_.Command1_Click(); });
    reset->setText(Text(form.Command1.Caption));
    setModal(false);
    // Runs before adjustSize so that the window is measured with its contents already up to date.
    FormChanged();
    // Sized to the grid, so all fourteen flags show at once.
    adjustSize();
}

void HitsView::Refresh() {
    table_->Refresh();
}

} // namespace qv
