// Colours of the engine's controls (0x00BBGGRR) for Qt widgets.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace qv {

inline QColor ColourOf(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline QString ColourName(int32_t bgr) {
    return ColourOf(bgr).name();
}

} // namespace qv
