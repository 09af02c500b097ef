#include "ui/common/grid_view.h"

#include "core/grid.h"
#include "ui/common/view_binding.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace qv {

namespace {
// A cell shows at most this many characters: a longer text could never be seen whole in a cell, and
// laying it out would stall the window.
constexpr int kShownCharacters = 2000;
const QColor kFixedBack(0xd4, 0xd0, 0xc8);
// Blank pixels each side of a cell's text. The mapped fonts are wider than the bitmap fonts the column
// widths were chosen for ("Crash%" takes 39 of its column's 41 pixels): one pixel is all there is.
constexpr int kTextMargin = 1;

// Scrolling cells give their text the same room as the fixed ones the headers paint: the table's grid line
// already takes the pixel a fixed cell leaves blank on its right, so their own margin is none (the style's,
// the focus frame's plus one, would cut such a text short with "...").
class GridCellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin)
            return kTextMargin - 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A report pads some cells with blanks up to a width in characters; where the blanks alone keep a text
// from fitting its column (an ellipsis, or a centred text pushed aside), the text is shown without them.
// The measure is the font's own, in fractions of a pixel, with a pixel to spare: the drawing elides a text
// that is wider than its room by any fraction, and a whole-pixel measure took such a text for fitting.
QString Fitting(const QString& text, const QFontMetricsF& metrics, int room) {
    if (!text.endsWith(QLatin1Char(' ')) || metrics.horizontalAdvance(text) + 1 <= room)
        return text;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// Scrolling cells show their texts by the same rule as the fixed cells.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QWidget* widget = option->widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        option->text =
            Fitting(option->text, QFontMetricsF(option->font, widget), option->rect.width() - 2 * margin);
    }
};

int Pixels(int twips) {
    return (twips + kGridTwipsPerPixel / 2) / kGridTwipsPerPixel;
}

Qt::Alignment AlignmentOf(CellAlign align) {
    switch (align) {
    case CellAlign::Centre:
        return Qt::AlignCenter;
    case CellAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString Shown(const std::string& text) {
    if (text.size() <= static_cast<size_t>(kShownCharacters))
        return Text(text);
    return Text(text.substr(0, kShownCharacters));
}

// Paints the fixed cells where the fixed rows and fixed columns cross.
class CornerCells : public QWidget {
public:
    CornerCells(const Grid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        int y = 0;
        for (int r = 0; r < grid_.FixedRows(); ++r) {
            int x = 0;
            const int h = Pixels(grid_.RowHeight(r));
            for (int c = 0; c < grid_.FixedCols(); ++c) {
                const int w = Pixels(grid_.ColWidth(c));
                PaintGridCell(painter, grid_, r, c, QRect(x, y, w, h), true);
                x += w;
            }
            y += h;
        }
    }

private:
    const Grid& grid_;
};
} // namespace

void PaintGridCell(QPainter& painter, const Grid& grid, int row, int col, const QRect& rect, bool fixed) {
    const int32_t back = grid.BackColor(row, col);
    painter.fillRect(rect, back != kNoCellColor ? ColourOf(back) : fixed ? kFixedBack : QColor(Qt::white));
    painter.setPen(Qt::gray);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    const QRect room = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(room, static_cast<int>(AlignmentOf(grid.Alignment(row, col))),
                     Fitting(Shown(grid.CellText(row, col)), QFontMetricsF(painter.font(), painter.device()),
                             room.width()));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= grid_.Rows() || index.column() >= grid_.Cols())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Shown(grid_.CellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return static_cast<int>(AlignmentOf(grid_.Alignment(index.row(), index.column())));
    case Qt::BackgroundRole: {
        const int32_t back = grid_.BackColor(index.row(), index.column());
        return back == kNoCellColor ? QVariant() : QVariant(ColourOf(back));
    }
    default:
        return {};
    }
}

bool GridModel::Sync() {
    if (shown_ == grid_.Version())
        return false;
    beginResetModel();
    shown_ = grid_.Version();
    endResetModel();
    return true;
}

FixedCellsHeader::FixedCellsHeader(Qt::Orientation orientation, const Grid& grid, QWidget* parent)
    : QHeaderView(orientation, parent), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    setSectionsClickable(false);
}

QSize FixedCellsHeader::sizeHint() const {
    int size = 0;
    if (orientation() == Qt::Horizontal) {
        for (int r = 0; r < grid_.FixedRows(); ++r)
            size += Pixels(grid_.RowHeight(r));
        return QSize(QHeaderView::sizeHint().width(), size);
    }
    for (int c = 0; c < grid_.FixedCols(); ++c)
        size += Pixels(grid_.ColWidth(c));
    return QSize(size, QHeaderView::sizeHint().height());
}

void FixedCellsHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (logicalIndex < 0)
        return;
    if (orientation() == Qt::Horizontal) {
        if (logicalIndex >= grid_.Cols())
            return;
        int y = rect.top();
        for (int r = 0; r < grid_.FixedRows(); ++r) {
            const int h = Pixels(grid_.RowHeight(r));
            PaintGridCell(*painter, grid_, r, logicalIndex, QRect(rect.left(), y, rect.width(), h), true);
            y += h;
        }
    } else {
        if (logicalIndex >= grid_.Rows())
            return;
        int x = rect.left();
        for (int c = 0; c < grid_.FixedCols(); ++c) {
            const int w = Pixels(grid_.ColWidth(c));
            PaintGridCell(*painter, grid_, logicalIndex, c, QRect(x, rect.top(), w, rect.height()), true);
            x += w;
        }
    }
}

GridView::GridView(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    model_ = new GridModel(grid, this);
    top_ = new FixedCellsHeader(Qt::Horizontal, grid, this);
    left_ = new FixedCellsHeader(Qt::Vertical, grid, this);
    setHorizontalHeader(top_);
    setVerticalHeader(left_);
    setModel(model_);
    corner_ = new CornerCells(grid, this);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    auto* style = new GridCellStyle;
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new GridCellDelegate(this));
    left_->setDefaultSectionSize(Pixels(240));
    left_->setMinimumSectionSize(1);
    top_->setMinimumSectionSize(1);
    for (QWidget* w : {viewport(), static_cast<QWidget*>(top_->viewport()),
                       static_cast<QWidget*>(left_->viewport()), corner_})
        w->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepScrollPosition(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { KeepScrollPosition(); });
    Refresh();
}

void GridView::KeepOffset(QHeaderView* header, const QScrollBar* bar) {
    // As the table view itself places its headers when scrolled item by item.
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        header->setOffsetToLastSection();
    else
        header->setOffsetToSectionPosition(bar->value());
}

void GridView::KeepScrollPosition() {
    const int row = rowAt(0), col = columnAt(0);
    grid_.SetTopRow(row >= 0 ? row : grid_.FixedRows());
    grid_.SetLeftCol(col >= 0 ? col : grid_.FixedCols());
}

void GridView::Refresh() {
    setVisible(grid_.Visible);
    if (!model_->Sync())
        return;
    // The fixed rows and columns are drawn by the headers, so the scrolling area holds only the rest.
    for (int r = 0; r < grid_.Rows(); ++r) {
        const bool fixed = r < grid_.FixedRows();
        if (isRowHidden(r) != fixed)
            setRowHidden(r, fixed);
        const int h = Pixels(grid_.RowHeight(r));
        if (!fixed && left_->sectionSize(r) != h)
            left_->resizeSection(r, h);
    }
    for (int c = 0; c < grid_.Cols(); ++c) {
        const bool fixed = c < grid_.FixedCols();
        if (isColumnHidden(c) != fixed)
            setColumnHidden(c, fixed);
        if (!fixed)
            setColumnWidth(c, Pixels(grid_.ColWidth(c)));
    }
    top_->setVisible(grid_.FixedRows() > 0);
    left_->setVisible(grid_.FixedCols() > 0);
    updateGeometries();
    // Rows and columns that became fixed or scrolling again, or a new row count, leave the scroll bars'
    // positions meaning other sections: the offset the cells and the fixed cells are drawn at follows them
    // now, not at the next scroll.
    KeepOffset(left_, verticalScrollBar());
    KeepOffset(top_, horizontalScrollBar());
    viewport()->update();
    top_->viewport()->update();
    left_->viewport()->update();
    corner_->update();
    KeepScrollPosition();
}

QSize GridView::sizeHint() const {
    int width = 2 * frameWidth(), height = 2 * frameWidth();
    for (int c = 0; c < grid_.Cols(); ++c)
        width += Pixels(grid_.ColWidth(c));
    for (int r = 0; r < grid_.Rows(); ++r)
        height += Pixels(grid_.RowHeight(r));
    QSize whole(width, height);
    if (const QScreen* shown = screen())
        whole = whole.boundedTo(shown->availableSize());
    return whole;
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    if (corner_ == nullptr)
        return;
    const int w = left_->isVisible() ? left_->sizeHint().width() : 0;
    const int h = top_->isVisible() ? top_->sizeHint().height() : 0;
    corner_->setGeometry(frameWidth(), frameWidth(), w, h);
    corner_->setVisible(w > 0 && h > 0);
    corner_->raise();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return QTableView::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Twips from the grid's own corner (inside the frame), where the fixed cells begin.
    const QPoint at = widget->mapTo(this, mouse->position().toPoint()) - QPoint(frameWidth(), frameWidth());
    const double x = at.x() * kGridTwipsPerPixel, y = at.y() * kGridTwipsPerPixel;
    KeepScrollPosition();
    grid_.MouseAt(x, y);
    emit MouseDown(ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()), x, y);
    return true;
}

} // namespace qv
