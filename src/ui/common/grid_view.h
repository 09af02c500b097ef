// The grid control on screen: a table view reading the engine grid, fixed rows and columns kept in place.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

class QScrollBar;

#include <cstdint>

namespace qv {

class Grid;

// Sizes on screen: the grid counts twips, the screen 15 twips to a pixel.
constexpr int kGridTwipsPerPixel = 15;

// The engine grid's cells as a table model (no item per cell).
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(const Grid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Tells the views when the grid changed since the last call; true when it did.
    bool Sync();

private:
    const Grid& grid_;
    uint64_t shown_ = ~uint64_t{0};
};

// A header that paints the grid's fixed rows (horizontal) or fixed columns (vertical) above or beside
// the scrolling cells.
class FixedCellsHeader : public QHeaderView {
    Q_OBJECT

public:
    FixedCellsHeader(Qt::Orientation orientation, const Grid& grid, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const Grid& grid_;
};

class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(Grid& grid, QWidget* parent = nullptr);
    // Draws what changed in the grid: cells, sizes, fixed rows and columns, visibility.
    void Refresh();
    GridModel* Model() const { return model_; }
    // The size that shows every row and column without scrolling, at most the screen's free area; a
    // smaller window scrolls.
    QSize sizeHint() const override;

signals:
    // A mouse button went down over the grid: button and shift as the handlers take them, X and Y in
    // twips from the control's corner; the grid's cell under the mouse is set already.
    void MouseDown(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;

private:
    void KeepScrollPosition();
    static void KeepOffset(QHeaderView* header, const QScrollBar* bar);
    Grid& grid_;
    GridModel* model_ = nullptr;
    FixedCellsHeader* top_ = nullptr;
    FixedCellsHeader* left_ = nullptr;
    QWidget* corner_ = nullptr; // made after the model, which already lays the view out
};

// Paints one grid cell (its colour, text and alignment) into a rectangle.
void PaintGridCell(QPainter& painter, const Grid& grid, int row, int col, const QRect& rect, bool fixed);

} // namespace qv
