/*
 * Shows the countdown form as a dialog. Refresh() copies the captions and the tool tip from the
 * form to the widgets, while clicks go the other way, to the form's own handlers; the view keeps
 * no countdown state itself.
 */
#include "ui/announcements/countdown_view.h"

#include "announcements/countdown_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

CountdownView::CountdownView(frmKv40Countdown& form, QWidget* parent)
    : FormDialog(form, parent), countdown_(form) {
    digits_ = new QLabel(this);
    digits_->setObjectName("lblCountDown");
    digits_->setAlignment(Qt::AlignCenter);
    QFont font("Arial", 48);
    font.setBold(true);
    digits_->setFont(font);
    digits_->setMinimumSize(260, 110);
    // A QLabel has no clicked signal, so a press on the digits is caught in eventFilter().
    digits_->installEventFilter(this);
    skip_ = new QPushButton(this);
    skip_->setObjectName("cmdSkip");
    pause_ = new QPushButton(this);
    pause_->setObjectName("cmdPauseDelay");
    // Skip is first in the tab order: Enter and the space bar press it as the window opens.
    skip_->setDefault(true);
    skip_->setAutoDefault(true);
    setTabOrder(skip_, pause_);
    connect(skip_, &QPushButton::clicked, this, [this] { countdown_.cmdSkip_Click(); });
    connect(pause_, &QPushButton::clicked, this, [this] { countdown_.cmdPauseDelay_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pause_);
    buttons->addWidget(skip_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(digits_);
    layout->addLayout(buttons);
    skip_->setFocus();
    // Comes last, when all widgets exist, because Refresh() uses each of them.
    FormChanged();
}

void CountdownView::Refresh() {
    digits_->setText(Text(countdown_.lblCountDown.Caption));
    digits_->setToolTip(Text(countdown_.lblCountDown.ToolTipText));
    pause_->setText(Text(countdown_.cmdPauseDelay.Caption));
    skip_->setText(Text(countdown_.cmdSkip.Caption));
}

bool CountdownView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == digits_ && event->type() == QEvent::MouseButtonPress) {
        countdown_.lblCountDown_Click();
        // The press ends here; passed on, it would travel from the label up to the dialog and run
        // Form_Click() as well.
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}

// Gets the presses on the window's free area, which no child widget has taken.
void CountdownView::mousePressEvent(QMouseEvent*) {
    countdown_.Form_Click();
}

} // namespace qv
