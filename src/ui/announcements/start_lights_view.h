// The start lights' window: four round lights in a row, without a title bar.
#pragma once

#include "ui/common/form_dialog.h"

#include <QColor>
#include <QWidget>

#include <array>

namespace qv {

class frmKv40Formula1;

// One round light.
class LightWidget : public QWidget {
    Q_OBJECT

public:
    explicit LightWidget(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

class StartLightsView : public FormDialog {
    Q_OBJECT

public:
    explicit StartLightsView(frmKv40Formula1& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void mousePressEvent(QMouseEvent* event) override;
    // The lights close themselves a second after green; nothing else closes them.
    void reject() override {}

private:
    frmKv40Formula1& lights_;
    std::array<LightWidget*, 4> shapes_{};
};

} // namespace qv
