#include "ui/common/window_scaler.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace qv {

ScaledGeometry ScaleDesign(const QRect& designTwips, double designPoints, QSize designClientTwips,
                           QSize client) {
    const double sx = static_cast<double>(client.width()) / designClientTwips.width();
    const double sy = static_cast<double>(client.height()) / designClientTwips.height();
    // Fonts follow the smaller of the two factors so text never outgrows its cell. A twip is 1/1440
    // inch and the design was made at 15 twips a pixel: at the design size a point stays a point.
    const double fontScale = std::min(sx, sy) * 15.0;
    ScaledGeometry g;
    const int left = static_cast<int>(std::lround(designTwips.left() * sx));
    const int top = static_cast<int>(std::lround(designTwips.top() * sy));
    const int right = static_cast<int>(std::lround((designTwips.left() + designTwips.width()) * sx));
    const int bottom = static_cast<int>(std::lround((designTwips.top() + designTwips.height()) * sy));
    g.rect = QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
    g.points = std::max(1.0, designPoints * fontScale);
    return g;
}

void WindowScaler::Add(QWidget* widget, QRect designTwips, double designPoints) {
    items_.push_back(Item{widget, designTwips, designPoints});
}

void WindowScaler::SetPoints(QWidget* widget, double points) {
    // Only the font changes: positions and sizes the window set after the last layout (a logo height kept
    // in proportion to its width, say) stay as they are.
    for (Item& item : items_) {
        if (item.widget != widget)
            continue;
        item.points = points;
        if (last_.isValid())
            SetFont(item, ScaleDesign(item.design, item.points, design_, last_).points);
    }
}

void WindowScaler::SetFont(const Item& item, double points) {
    QFont font = item.widget->font();
    font.setPointSizeF(points);
    item.widget->setFont(font);
}

double WindowScaler::Points(QWidget* widget) const {
    for (const Item& item : items_) {
        if (item.widget == widget)
            return item.points;
    }
    return 0;
}

void WindowScaler::Apply(QSize client) {
    last_ = client;
    for (const Item& item : items_) {
        ScaledGeometry g = ScaleDesign(item.design, item.points, design_, client);
        item.widget->setGeometry(g.rect);
        SetFont(item, g.points);
    }
}

} // namespace qv
