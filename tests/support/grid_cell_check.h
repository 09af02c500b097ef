// Checks on a grabbed grid view shared by the offscreen and the X server view tests (Qt, header only).
#pragma once

#include "core/grid.h"
#include "ui/common/grid_view.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace qv::test {

// Whether the grab `shot` of the grid view shows the fixed cell (row, col) at `at` of `from` exactly as the
// fixed-cell painter draws that cell.
inline bool ShowsFixedCell(GridView* view, const QImage& shot, QWidget* from, QPoint at, const Grid& g, int row,
                           int col) {
    const QRect rect(from->mapTo(view, at),
                     QSize(g.ColWidth(col) / kGridTwipsPerPixel, g.RowHeight(row) / kGridTwipsPerPixel));
    QImage expected(rect.size(), QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.setFont(from->font());
    PaintGridCell(painter, g, row, col, QRect(QPoint(0, 0), rect.size()), true);
    painter.end();
    return shot.copy(rect).convertToFormat(QImage::Format_RGB32) == expected;
}

} // namespace qv::test
