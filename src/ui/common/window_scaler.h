// The window layout component: keeps controls' positions, sizes and font sizes in proportion to the window.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace qv {

// Pure arithmetic of the scaler, kept apart so it can be checked without widgets.
struct ScaledGeometry {
    QRect rect;
    double points;
};
ScaledGeometry ScaleDesign(const QRect& designTwips, double designPoints, QSize designClientTwips,
                           QSize client);

class WindowScaler {
public:
    explicit WindowScaler(QSize designClientTwips) : design_(designClientTwips) {}
    // Registers a control with its design position and size in twips and its design font size.
    void Add(QWidget* widget, QRect designTwips, double designPoints);
    // Changes a control's design font size (the program changes font sizes at run time); positions and
    // sizes stay.
    void SetPoints(QWidget* widget, double points);
    // Re-lays every control for the client area's size in pixels.
    void Apply(QSize client);
    double Points(QWidget* widget) const;

private:
    struct Item {
        QWidget* widget;
        QRect design;
        double points;
    };
    static void SetFont(const Item& item, double points);
    QSize design_;
    QSize last_;
    std::vector<Item> items_;
};

} // namespace qv
