/*
 * Copies list and colour state into Qt widgets and turns mouse events on a label into signals.
 */
#include "ui/race_setup/view_binding.h"

#include <QMouseEvent>

namespace qv {

void ShowList(QComboBox& widget, const ComboBox& control) {
    bool same = widget.count() == control.ListCount();
    for (int i = 0; same && i < control.ListCount(); ++i)
        same = widget.itemText(i) == Text(control.List(i));
    // An unchanged list keeps its items. The index is set afterwards in both cases, since clear()
    // drops the selection.
    if (!same) {
        widget.clear();
        for (const std::string& item : control.Items())
            widget.addItem(Text(item));
    }
    widget.setCurrentIndex(control.ListIndex());
    widget.setEnabled(control.Enabled);
    widget.setVisible(control.Visible);
    widget.setToolTip(Text(control.ToolTipText));
}

void ShowColor(QLabel& widget, int32_t color, bool border) {
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // Weighted brightness scaled by 1000: pure red gives 255 * 299 = 76245, below 128000, so its
    // text is white; pure green gives 149685 and gets black.
    const bool dark = r * 299 + g * 587 + b * 114 < 128000;
    widget.setStyleSheet(
        QStringLiteral("QLabel { background-color: rgb(%1, %2, %3); color: %4; border: %5; }")
            .arg(r)
            .arg(g)
            .arg(b)
            .arg(dark ? QStringLiteral("white") : QStringLiteral("black"))
            .arg(border ? QStringLiteral("1px solid black") : QStringLiteral("none")));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label after dragging off it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    emit hovered();
    QLabel::enterEvent(event);
}

} // namespace qv
