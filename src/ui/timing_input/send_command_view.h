// The test console window.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>
#include <QLineEdit>

namespace qv {

class frmSendCommand;

// Keeps a reference to the form, so the form must outlive this view.
class SendCommandView : public FormDialog {
    Q_OBJECT

public:
    explicit SendCommandView(frmSendCommand& form, QWidget* parent = nullptr);
    // The box belongs to the view through Qt's parent link; callers must not delete it.
    QLineEdit* Input() const { return input_; }

protected:
    void Refresh() override;
    // Tells the form about the move first, then lets FormDialog handle the event.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmSendCommand& console_;
    QLineEdit* input_ = nullptr;
    QLabel* read_ = nullptr;
};

} // namespace qv
