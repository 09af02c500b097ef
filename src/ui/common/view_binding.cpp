/*
 * Copies the engine's control state into Qt widgets and turns Qt mouse and key state into the
 * numbers the form handlers take. The Show functions run one way, from control to widget, and keep
 * nothing between calls, so a view can repeat them after a change. ClickLabel goes the other way,
 * turning mouse events into signals.
 */
#include "ui/common/view_binding.h"

#include <QMouseEvent>

namespace qv {

int ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    case Qt::LeftButton:
        return 1;
    default:
        return 0;
    }
}

// The values add up as bits: Shift with Ctrl gives 3.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void ShowOption(QRadioButton& widget, const OptionButton& option) {
    widget.setText(Text(option.Caption));
    widget.setToolTip(Text(option.ToolTipText));
    widget.setEnabled(option.Enabled);
    widget.setVisible(option.Visible);
    // The form decides which button of a group is on; Qt must not clear another one meanwhile.
    widget.setAutoExclusive(false);
    widget.setChecked(option.Value);
    widget.setAutoExclusive(true);
}

void ShowCheck(QCheckBox& widget, const CheckBox& check) {
    widget.setText(Text(check.Caption));
    widget.setToolTip(Text(check.ToolTipText));
    widget.setEnabled(check.Enabled);
    widget.setVisible(check.Visible);
    // Only 1 shows as checked; any other value shows as unchecked.
    widget.setChecked(check.Value == 1);
}

void ShowList(QComboBox& widget, const ComboBox& control) {
    // The list is rebuilt only when its count or a text differs.
    bool same = widget.count() == control.ListCount();
    for (int i = 0; same && i < control.ListCount(); ++i)
        same = widget.itemText(i) == Text(control.List(i));
    if (!same) {
        widget.clear();
        for (const std::string& item : control.Items())
            widget.addItem(Text(item));
    }
    // Set after the rebuild, because clearing the list drops the selection; -1 selects nothing.
    widget.setCurrentIndex(control.ListIndex());
    widget.setEnabled(control.Enabled);
    widget.setVisible(control.Visible);
    widget.setToolTip(Text(control.ToolTipText));
}

QString OwnStyle(const QWidget& widget, const QString& declarations) {
    // ".Class" matches that class and not its subclasses; a class in a namespace is written with "--".
    const QString name = QString::fromLatin1(widget.metaObject()->className()).replace("::", "--");
    return QStringLiteral(".%1 { %2 }").arg(name, declarations);
}

void ShowColor(QLabel& widget, int32_t color, bool border) {
    const QColor colour = ColourOf(color);
    // The weights add up to 1000, so the limit is a brightness of 128 out of 255: pure red gives
    // 76245 and white text, yellow 225930 and black text.
    const bool dark = colour.red() * 299 + colour.green() * 587 + colour.blue() * 114 < 128000;
    widget.setStyleSheet(
        OwnStyle(widget, QStringLiteral("background-color: %1; color: %2; border: %3;")
                             .arg(colour.name())
                             .arg(dark ? QStringLiteral("white") : QStringLiteral("black"))
                             .arg(border ? QStringLiteral("1px solid black") : QStringLiteral("none"))));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label, after dragging off it, is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    // Runs after the signal, so a directly connected slot must not delete the label.
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    emit hovered();
    QLabel::enterEvent(event);
}

} // namespace qv
