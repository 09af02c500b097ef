// Small bindings shared by the views: texts, colours, option and check buttons, lists, mouse and keys,
// and clickable labels.
#pragma once

#include "core/controls.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <string>

namespace qv {

// The engine's texts are 8-bit: Latin-1 on screen and back.
inline QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}
inline std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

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
