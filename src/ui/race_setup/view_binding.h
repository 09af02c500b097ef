// Small bindings shared by the race setup views: texts, lists, colours and clickable labels.
#pragma once

#include "core/controls.h"

#include <QComboBox>
#include <QLabel>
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
