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

// The window keeps no settings of its own. Its widgets belong to their Qt parents, and the
// pointers serve only to connect and redraw them.
class SettingsView : public FormDialog {
    Q_OBJECT

public:
    explicit SettingsView(frmKv40Settings& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Used by handlers for as long as the window lives, so the form must outlive it.
    frmKv40Settings& form_;
    QGroupBox* colorFrame_ = nullptr;
    QGroupBox* interfaceFrame_ = nullptr;
    QGroupBox* trackFrame_ = nullptr;
    QGroupBox* lengthFrame_ = nullptr;
    QGroupBox* scaleFrame_ = nullptr;
    // Indexed from 1 like the form's lblID, so slot 0 stays null and 14 numbers fit.
    std::array<QLabel*, 15> ids_{};
    // The clickable colour beside each number, under the same index as in ids_.
    std::array<ClickLabel*, 15> colors_{};
    QRadioButton* demo_ = nullptr;
    QRadioButton* quorvel_ = nullptr;
    QRadioButton* amb20_;
    QLabel* portLabel_ = nullptr;
    QComboBox* port_ = nullptr;
    QLabel* trackNameLabel_ = nullptr;
    QLineEdit* trackName_ = nullptr;
    QComboBox* length_ = nullptr;
    QComboBox* scale_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv
