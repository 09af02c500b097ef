/*
 * Draws the installation settings dialog: the numbered track colours, the interface choice with
 * its port, and the track's name, length and scale. Clicks and hovers on a colour label are passed
 * to frmKv40Settings with the label's number, and other input is stored in the form's controls.
 * Refresh then draws everything from the form, which remains the only holder of the settings.
 * Widget creation, connections and tab order must all come before the first draw at the end of the
 * constructor.
 */
#include "ui/race_setup/settings_view.h"

#include "race_control/race_state.h"
#include "race_setup/settings_form.h"
#include "ui/common/view_binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

SettingsView::SettingsView(frmKv40Settings& form, QWidget* parent) : FormDialog(form, parent), form_(form) {
    setMouseTracking(true);
    colorFrame_ = new QGroupBox(this);
    auto* colorGrid = new QGridLayout(colorFrame_);
    colorGrid->setVerticalSpacing(2);
    // Numbers run from 1 to match the form's arrays, while grid rows start at 0: i = 1 makes
    // lblID1 and lblTrackColor1 in row 0. The arrays have 15 slots with slot 0 unused, so
    // FlagCount may be at most 14.
    for (int i = 1; i <= FlagCount; ++i) {
        ids_[i] = new QLabel(colorFrame_);
        ids_[i]->setObjectName(QStringLiteral("lblID%1").arg(i));
        ids_[i]->setAlignment(Qt::AlignCenter);
        ids_[i]->setMinimumWidth(24);
        colors_[i] = new ClickLabel(colorFrame_);
        colors_[i]->setObjectName(QStringLiteral("lblTrackColor%1").arg(i));
        colors_[i]->setAlignment(Qt::AlignCenter);
        colors_[i]->setMinimumWidth(160);
        colorGrid->addWidget(ids_[i], i - 1, 0);
        colorGrid->addWidget(colors_[i], i - 1, 1);
        // i is captured by value, so each label goes on reporting its own number after the loop.
        connect(colors_[i], &ClickLabel::clicked, this, [this, i] { form_.lblTrackColor_Click(i); });
        // Sent once as the mouse enters the label, not for each move across it.
        connect(colors_[i], &ClickLabel::hovered, this, [this, i] { form_.lblTrackColor_MouseMove(i); });
    }

    interfaceFrame_ = new QGroupBox(this);
    // The radio buttons share this frame as parent, which makes Qt treat them as one exclusive
    // group.
    demo_ = new QRadioButton(interfaceFrame_);
    demo_->setObjectName(QStringLiteral("optDemo"));
    quorvel_ = new QRadioButton(interfaceFrame_);
    quorvel_->setObjectName(QStringLiteral("optAMBrc"));
    amb20_ = new QRadioButton(interfaceFrame_);
    amb20_->setObjectName(QStringLiteral("optAMB20"));
    portLabel_ = new QLabel(interfaceFrame_);
    port_ = new QComboBox(interfaceFrame_);
    port_->setObjectName(QStringLiteral("cmbCommPort"));
    auto* interfaceLayout = new QVBoxLayout(interfaceFrame_);
    interfaceLayout->addWidget(portLabel_);
    interfaceLayout->addWidget(port_);
    interfaceLayout->addWidget(demo_);
    interfaceLayout->addWidget(quorvel_);
    interfaceLayout->addWidget(amb20_);

    trackFrame_ = new QGroupBox(this);
    trackNameLabel_ = new QLabel(trackFrame_);
    trackName_ = new QLineEdit(trackFrame_);
    trackName_->setObjectName(QStringLiteral("txtTrackName"));
    lengthFrame_ = new QGroupBox(trackFrame_);
    length_ = new QComboBox(lengthFrame_);
    length_->setObjectName(QStringLiteral("cmbTrackLength"));
    (new QVBoxLayout(lengthFrame_))->addWidget(length_);
    scaleFrame_ = new QGroupBox(trackFrame_);
    scale_ = new QComboBox(scaleFrame_);
    scale_->setObjectName(QStringLiteral("cmbScale"));
    (new QVBoxLayout(scaleFrame_))->addWidget(scale_);
    auto* trackLayout = new QVBoxLayout(trackFrame_);
    trackLayout->addWidget(trackNameLabel_);
    trackLayout->addWidget(trackName_);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(lengthFrame_);
    sizes->addWidget(scaleFrame_);
    trackLayout->addLayout(sizes);

    ok_ = NamedButton("cmdOk", true);
    cancel_ = NamedButton("cmdCancel");

    BindList(port_, form_.cmbCommPort);
    BindList(length_, form_.cmbTrackLength);
    BindList(scale_, form_.cmbScale);
    // Stored on every change, so the form has the current name whenever OK is pressed.
    connect(trackName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtTrackName.Text = Bytes(text); });
    // The choice is made through interfaceChoice, and the redraw then takes the state of the
    // buttons from the form.
    connect(demo_, &QRadioButton::clicked, this, [this] {
        form_.interfaceChoice.Set(form_.optDemo, true);
        FormChanged();
    });
    connect(quorvel_, &QRadioButton::clicked, this, [this] {
        form_.interfaceChoice.Set(form_.optAMBrc, true);
        FormChanged();
    });
    connect(ok_, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    // Tab order: port, Demo Mode, QUORVEL, track name, length, scale, OK, Cancel.
    setTabOrder(port_, demo_);
    // Each call links one pair and starts from the widget that ended the last one. Changing the
    // order of the calls can break the chain.
    setTabOrder(demo_, quorvel_);
    setTabOrder(quorvel_, trackName_);
    setTabOrder(trackName_, length_);
    setTabOrder(length_, scale_);
    setTabOrder(scale_, ok_);
    setTabOrder(ok_, cancel_);

    auto* right = new QVBoxLayout;
    right->addWidget(interfaceFrame_);
    right->addWidget(trackFrame_);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(colorFrame_);
    layout->addLayout(right);
    // Must stay last: Refresh uses every widget and array slot filled above.
    FormChanged();
}

// Handles colour labels from 1 to FlagCount, the same range the constructor filled; slot 0 is null
// and must not be touched.
void SettingsView::Refresh() {
    colorFrame_->setTitle(Text(form_.fraColor.Caption));
    for (int i = 1; i <= FlagCount; ++i) {
        ids_[i]->setText(Text(form_.lblID[i].Caption));
        // The form's flag decides whether the number has a box around it. Both cases are set, so a
        // border from an earlier draw is removed again.
        ids_[i]->setFrameStyle(form_.lblIDBorder[i] ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        const Label& color = form_.lblTrackColor[i];
        colors_[i]->setText(Text(color.Caption));
        colors_[i]->setToolTip(Text(color.ToolTipText));
        ShowColor(*colors_[i], color.BackColor);
    }
    interfaceFrame_->setTitle(Text(form_.fraInterface.Caption));
    ShowOption(*demo_, form_.optDemo);
    ShowOption(*quorvel_, form_.optAMBrc);
    ShowOption(*amb20_, form_.optAMB20);
    portLabel_->setText(Text(form_.lblCommPort.Caption));
    ShowList(*port_, form_.cmbCommPort);
    trackFrame_->setTitle(Text(form_.fraTrack.Caption));
    trackNameLabel_->setText(Text(form_.lblTrackName.Caption));
    // Written only when different, because setText would move the cursor to the end while the user
    // edits the name.
    if (Bytes(trackName_->text()) != form_.txtTrackName.Text)
        trackName_->setText(Text(form_.txtTrackName.Text));
    lengthFrame_->setTitle(Text(form_.fraLength.Caption));
    lengthFrame_->setToolTip(Text(form_.fraLength.ToolTipText));
    ShowList(*length_, form_.cmbTrackLength);
    scaleFrame_->setTitle(Text(form_.fraScale.Caption));
    ShowList(*scale_, form_.cmbScale);
    ok_->setText(Text(form_.cmdOk.Caption));
    cancel_->setText(Text(form_.cmdCancel.Caption));
    // Left until the widgets have their new texts and states, so that the focus lands on a widget
    // already up to date.
    TakeFocusRequest(form_.FocusControl);
}

// Cancel and QDialog's Escape handling both come here. The form may stay visible after its cancel
// click, and FormHidden is then skipped so the window remains.
void SettingsView::reject() {
    form_.cmdCancel_Click();
    if (!form_.Visible())
        FormHidden();
}

// Tells the form about moves over the dialog itself; the colour labels report through their own
// hovered signal.
void SettingsView::mouseMoveEvent(QMouseEvent* event) {
    form_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

} // namespace qv
