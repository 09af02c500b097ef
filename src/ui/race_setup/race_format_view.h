// The race-format dialog's window, drawn from frmKv40RaceFormat.
#pragma once

#include "ui/common/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace qv {

class frmKv40RaceFormat;

class RaceFormatView : public FormDialog {
    Q_OBJECT

public:
    explicit RaceFormatView(frmKv40RaceFormat& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmKv40RaceFormat& form_;
    QGroupBox* frame_ = nullptr;
    // One button for each row of kRows, at the row's own index.
    std::array<QRadioButton*, 5> options_{};
    // Packed without a gap for practice, so a list's index is one less than its row: the
    // optTimedRace list of row 3 is at index 2.
    std::array<QComboBox*, 4> lists_{};
    QCheckBox* demo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv
