/*
 * Draws the options dialog and passes the user's input on to frmOptions. The form holds the state:
 * handlers write picks into its controls or call its click methods, and Refresh copies its texts
 * and values back into the widgets. The constructor builds the widgets, connects them, lays them
 * out and asks for the first draw last. Cancelling goes through reject, which calls FormHidden
 * only once the form is no longer visible.
 */
#include "ui/race_setup/options_view.h"

#include "race_setup/options_form.h"
#include "ui/common/view_binding.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

void ShowLabel(QLabel& widget, const Label& label) {
    widget.setText(Text(label.Caption));
    widget.setToolTip(Text(label.ToolTipText));
}

} // namespace

OptionsView::OptionsView(frmOptions& form, QWidget* parent) : FormDialog(form, parent), form_(form) {
    // Without tracking, Qt reports mouse moves only while a button is held, and Form_MouseMove
    // would miss plain hovering.
    setMouseTracking(true);
    minLapLabel_ = new QLabel(this);
    firstLapLabel_ = new QLabel(this);
    delayLabel_ = new QLabel(this);
    minLap_ = new QComboBox(this);
    minLap_->setObjectName(QStringLiteral("cmbMinLapTime"));
    firstLap_ = new QComboBox(this);
    firstLap_->setObjectName(QStringLiteral("cmbFirstLap"));
    delay_ = new QComboBox(this);
    delay_->setObjectName(QStringLiteral("cmbDelay"));
    start_ = new QGroupBox(this);
    // Sharing start_ as parent makes the two radio buttons exclude each other in Qt.
    formulaOne_ = new QRadioButton(start_);
    formulaOne_->setObjectName(QStringLiteral("optFormulaOne"));
    instant_ = new QRadioButton(start_);
    instant_->setObjectName(QStringLiteral("optInstant"));
    autoSave_ = new QCheckBox(this);
    autoSave_->setObjectName(QStringLiteral("chkAutoSave"));
    autoPrint_ = new QCheckBox(this);
    autoPrint_->setObjectName(QStringLiteral("chkAutoPrint"));
    ok_ = NamedButton("cmdOk", true);
    cancel_ = NamedButton("cmdCancel");

    BindList(minLap_, form_.cmbMinLapTime);
    BindList(firstLap_, form_.cmbFirstLap);
    BindList(delay_, form_.cmbDelay);
    // clicked fires for the user's action but not for setChecked, so a redraw cannot choose the
    // start method again.
    connect(formulaOne_, &QRadioButton::clicked, this, [this] {
        form_.startMethod.Set(form_.optFormulaOne, true);
        FormChanged();
    });
    connect(instant_, &QRadioButton::clicked, this, [this] {
        form_.startMethod.Set(form_.optInstant, true);
        FormChanged();
    });
    // The control stores a number: ticking writes 1, unticking writes 0. The box already shows the
    // click, so no redraw follows.
    connect(autoSave_, &QCheckBox::clicked, this, [this](bool on) { form_.chkAutoSave.Value = on ? 1 : 0; });
    connect(autoPrint_, &QCheckBox::clicked, this,
            [this](bool on) { form_.chkAutoPrint.Value = on ? 1 : 0; });
    connect(ok_, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    auto* lists = new QFormLayout;
    lists->addRow(minLapLabel_, minLap_);
    lists->addRow(firstLapLabel_, firstLap_);
    lists->addRow(delayLabel_, delay_);
    auto* startLayout = new QVBoxLayout(start_);
    startLayout->addWidget(formulaOne_);
    startLayout->addWidget(instant_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(start_);
    layout->addWidget(autoSave_);
    layout->addWidget(autoPrint_);
    layout->addLayout(buttons);
    // Refresh dereferences every widget, so the first draw waits until all of them exist.
    FormChanged();
}

void OptionsView::Refresh() {
    ShowList(*minLap_, form_.cmbMinLapTime);
    ShowList(*firstLap_, form_.cmbFirstLap);
    ShowList(*delay_, form_.cmbDelay);
    ShowLabel(*minLapLabel_, form_.lblMinLapTime);
    ShowLabel(*firstLapLabel_, form_.lblFirstLap);
    ShowLabel(*delayLabel_, form_.lblStartDelay);
    start_->setTitle(Text(form_.fraStart.Caption));
    ShowOption(*formulaOne_, form_.optFormulaOne);
    ShowOption(*instant_, form_.optInstant);
    ShowCheck(*autoSave_, form_.chkAutoSave);
    ShowCheck(*autoPrint_, form_.chkAutoPrint);
    ok_->setText(Text(form_.cmdOk.Caption));
    cancel_->setText(Text(form_.cmdCancel.Caption));
}

// QDialog also calls this for Escape, so that key takes the same path as Cancel. If the form is
// still visible after cmdCancel_Click, the window stays open too.
void OptionsView::reject() {
    form_.cmdCancel_Click();
    if (!form_.Visible())
        FormHidden();
}

void OptionsView::mouseMoveEvent(QMouseEvent* event) {
    form_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

} // namespace qv
