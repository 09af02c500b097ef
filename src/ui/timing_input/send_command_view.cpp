/*
 * Puts a text box, three buttons and a reply label over a command form. Typed text is copied into
 * the form at each edit, so a button's handler finds it there; Refresh carries the form's text and
 * reply back to the widgets.
 */
#include "ui/timing_input/send_command_view.h"

#include "timing_input/send_command_form.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace qv {

SendCommandView::SendCommandView(frmSendCommand& form, QWidget* parent)
    : FormDialog(form, parent), console_(form) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Text(form.lblInputCommand.Caption), this), 0, 0);
    input_ = new QLineEdit(this);
    layout->addWidget(input_, 0, 1, 1, 3);
    // textEdited fires for the user's edits but not for setText, so Refresh cannot echo its own
    // change back into the form.
    connect(input_, &QLineEdit::textEdited, this,
            [this](const QString& text) { console_.txtWrite.Text = Bytes(text); });
    // The click lambda copies the handler pointer, because it runs long after this helper's
    // parameters are gone.
    auto button = [this, layout](const CommandButton& b, int column, void (frmSendCommand::*handler)()) {
        auto* push = new QPushButton(Text(b.Caption), this);
        layout->addWidget(push, 1, column);
        connect(push, &QPushButton::clicked, this, [this, handler] { (console_.*handler)(); });
    };
    button(form.cmdWrite, 1, &frmSendCommand::cmdWrite_Click);
    button(form.cmdRead, 2, &frmSendCommand::cmdRead_Click);
    button(form.cmdOK, 3, &frmSendCommand::cmdOK_Click);
    read_ = new QLabel(this);
    layout->addWidget(read_, 2, 0, 1, 4);
    setModal(false);
    // Without tracking, Qt sends move events only while a mouse button is held, and Form_MouseMove
    // would miss plain pointer movement.
    setMouseTracking(true);
    FormChanged();
}

void SendCommandView::mouseMoveEvent(QMouseEvent* event) {
    console_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

void SendCommandView::Refresh() {
    // Setting equal text again would still move the cursor to the end, disturbing someone typing
    // in the middle.
    if (input_->text() != Text(console_.txtWrite.Text))
        input_->setText(Text(console_.txtWrite.Text));
    read_->setText(Text(console_.lblRead.Caption));
}

} // namespace qv
