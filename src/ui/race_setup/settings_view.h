// The installation settings dialog's window, drawn from frmKv40Settings.
#pragma once

#include "ui/common/form_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace qv {

class frmKv40Settings;
class ClickLabel;

class SettingsView : public FormDialog {
    Q_OBJECT

public:
    explicit SettingsView(frmKv40Settings& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmKv40Settings& form_;
    QGroupBox* colorFrame_;
    QGroupBox* interfaceFrame_;
    QGroupBox* trackFrame_;
    QGroupBox* lengthFrame_;
    QGroupBox* scaleFrame_;
    std::array<QLabel*, 15> ids_{};
    std::array<ClickLabel*, 15> colors_{};
    QRadioButton* demo_;
    QRadioButton* quorvel_;
    QRadioButton* amb20_;
    QLabel* portLabel_;
    QComboBox* port_;
    QLabel* trackNameLabel_;
    QLineEdit* trackName_;
    QComboBox* length_;
    QComboBox* scale_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace qv
