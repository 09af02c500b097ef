// The start-delay countdown's window: large digits, Pause Delay and Skip Delay.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>
#include <QPushButton>

namespace qv {

class frmKv40Countdown;

class CountdownView : public FormDialog {
    Q_OBJECT

public:
    explicit CountdownView(frmKv40Countdown& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The countdown ends only by counting down or by Skip: Escape and the title bar do not close it.
    void reject() override {}

private:
    frmKv40Countdown& countdown_;
    QLabel* digits_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* skip_ = nullptr;
};

} // namespace qv
