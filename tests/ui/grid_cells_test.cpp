// The grid view's scrolling cells as they are painted: a text a report padded with blanks shows whole
// whenever the text without its blanks fits its column.
#include "core/grid.h"
#include "ui/common/grid_view.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace qv::test {
namespace {

// One cell in a grid without fixed rows or columns, painted by the real view in the summary window's font.
class OneCell {
public:
    explicit OneCell(const std::string& text) {
        grid_.SetCols(1);
        grid_.SetRows(1);
        grid_.SetFixedRows(0);
        grid_.SetFixedCols(0);
        grid_.SetTextMatrix(0, 0, text);
        view_ = std::make_unique<GridView>(grid_);
        view_->setFont(QFont("MS Sans Serif", 8));
        view_->resize(600, 100);
        view_->show();
    }
    QFont Font() const { return view_->font(); }
    // The cell's pixels with the column `pixels` wide: its whole room for text, the grid line right of it
    // not included.
    QImage Shown(int pixels) {
        grid_.SetColWidth(0, pixels * kGridTwipsPerPixel);
        view_->Refresh();
        QApplication::processEvents();
        view_->selectionModel()->clearCurrentIndex(); // no focus frame round the cell
        QApplication::processEvents();
        const QRect cell = view_->visualRect(view_->model()->index(0, 0));
        return view_->viewport()->grab().toImage().copy(cell).convertToFormat(QImage::Format_RGB32);
    }
    // The same pixels when the column has all the room the text could want.
    QImage Whole(const QSize& size) { return Shown(500).copy(QRect(QPoint(0, 0), size)); }

private:
    Grid grid_;
    std::unique_ptr<GridView> view_;
};

TEST(GridCells, APaddedTextShowsWholeWheneverItFitsWithoutItsPadding) {
    // Names as a report pads them (to 16 characters), and one padded by a single blank.
    const char* texts[] = {"Max Duarte      ", "Anna            ", "Wilhelmina Berg ", "Jo Li ",
                           "Carl Maxwell    "};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        OneCell cell(text);
        const QFontMetricsF metrics(cell.Font());
        const QString padded = QString::fromLatin1(text);
        const QString bare = padded.trimmed();
        const double paddedWidth = metrics.horizontalAdvance(padded);
        const double bareWidth = metrics.horizontalAdvance(bare);
        // Columns just under, at and just over the padded text's width: its text without the blanks fits in
        // each of them and shows whole.
        const int from = std::max(static_cast<int>(std::floor(paddedWidth)) - 2,
                                  static_cast<int>(std::ceil(bareWidth)) + 1),
                  to = static_cast<int>(std::ceil(paddedWidth)) + 2;
        for (int pixels = from; pixels <= to; ++pixels) {
            SCOPED_TRACE(pixels);
            const QImage shown = cell.Shown(pixels);
            EXPECT_TRUE(shown == cell.Whole(shown.size())) << "the text is not shown whole";
        }
        // A column the bare text does not fit shows less of it than the whole: the check above would see
        // that.
        const QImage cut = cell.Shown(static_cast<int>(std::floor(bareWidth)) - 1);
        EXPECT_FALSE(cut == cell.Whole(cut.size()));
    }
}

} // namespace
} // namespace qv::test
