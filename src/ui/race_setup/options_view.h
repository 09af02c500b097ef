// The options dialog's window, drawn from frmOptions.
#pragma once

#include "ui/common/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qv {

class frmOptions;

class OptionsView : public FormDialog {
    Q_OBJECT

public:
    explicit OptionsView(frmOptions& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmOptions& form_;
    QLabel* minLapLabel_;
    QLabel* firstLapLabel_;
    QLabel* delayLabel_;
    QComboBox* minLap_;
    QComboBox* firstLap_;
    QComboBox* delay_;
    QGroupBox* start_;
    QRadioButton* formulaOne_;
    QRadioButton* instant_;
    QCheckBox* autoSave_;
    QCheckBox* autoPrint_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace qv
