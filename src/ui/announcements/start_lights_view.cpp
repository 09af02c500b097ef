/*
 * Draws a row of round lights that mirror the form's shapes. A form change reaches Refresh through
 * the base class, which hands each light its colour and visibility; a light repaints itself only
 * when its colour differs. A mouse press goes back to the form as a click.
 */
#include "ui/announcements/start_lights_view.h"

#include "announcements/start_lights_form.h"
#include "ui/common/view_binding.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qv {

LightWidget::LightWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(90, 90);
}

void LightWidget::SetColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void LightWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 8 pixels leave room for the 3-pixel outline: a 90 by 90 widget gives an 82-pixel circle
    // starting at 4.
    const int side = std::min(width(), height()) - 8;
    const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(Qt::gray, 3));
    painter.setBrush(colour_);
    painter.drawEllipse(circle);
}

StartLightsView::StartLightsView(frmKv40Formula1& form, QWidget* parent)
    : FormDialog(form, parent), lights_(form) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("background-color: black;");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i] = new LightWidget(this);
        shapes_[i]->setObjectName(QString("Shape1_%1").arg(i));
        row->addWidget(shapes_[i]);
    }
    // Comes last because Refresh dereferences every light.
    FormChanged();
}

void StartLightsView::Refresh() {
    for (size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i]->SetColour(ColourOf(lights_.Shape1[i].FillColor));
        shapes_[i]->setVisible(lights_.Shape1[i].Visible);
    }
}

void StartLightsView::mousePressEvent(QMouseEvent*) {
    lights_.Form_Click();
}

} // namespace qv
