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

// The widgets are children of the dialog or of its group box, so Qt deletes them and the raw
// pointers need no cleanup here.
class OptionsView : public FormDialog {
    Q_OBJECT

public:
    explicit OptionsView(frmOptions& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Kept by reference and used by the signal handlers, so the form must outlive this window.
    frmOptions& form_;
    QLabel* minLapLabel_ = nullptr;
    QLabel* firstLapLabel_ = nullptr;
    QLabel* delayLabel_ = nullptr;
    QComboBox* minLap_ = nullptr;
    QComboBox* firstLap_ = nullptr;
    QComboBox* delay_ = nullptr;
    // Parent of the two start method buttons, which makes them one exclusive group.
    QGroupBox* start_ = nullptr;
    QRadioButton* formulaOne_ = nullptr;
    QRadioButton* instant_ = nullptr;
    QCheckBox* autoSave_ = nullptr;
    QCheckBox* autoPrint_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv
