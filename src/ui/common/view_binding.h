// Small bindings shared by the views: texts, colours, option and check buttons, lists, mouse and keys,
// and clickable labels.
#pragma once

#include "core/controls.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <string>

namespace qv {

// Colours of the engine's controls are 0x00BBGGRR.
inline QColor ColourOf(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline QString ColourName(int32_t bgr) {
    return ColourOf(bgr).name();
}

// The mouse button and shift state as the engine's handlers take them (1 left, 2 right, 4 middle, 0
// another; 1 Shift, 2 Ctrl, 4 Alt).
int ButtonOf(Qt::MouseButton button);
int ShiftOf(Qt::KeyboardModifiers modifiers);

// An option button or check box from its control (signals blocked by the caller).
void ShowOption(QRadioButton& widget, const OptionButton& option);
void ShowCheck(QCheckBox& widget, const CheckBox& check);

// Items and selection of a drop-down list from its control (signals blocked by the caller).
void ShowList(QComboBox& widget, const ComboBox& control);
// A style sheet of these declarations for the widget itself. A widget's sheet also styles its tool-tip
// (a label of its own class): a sheet bound to the widget's exact class leaves the tool-tip in the
// system's tool-tip colours, readable whatever colours the control has.
QString OwnStyle(const QWidget& widget, const QString& declarations);

// A label's background colour (0x00BBGGRR) and a text colour that stays readable.
void ShowColor(QLabel& widget, int32_t color, bool border = false);

// A label that reports clicks and the mouse entering it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

} // namespace qv
