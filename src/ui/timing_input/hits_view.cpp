#include "ui/timing_input/hits_view.h"

#include "core/grid.h"
#include "timing_input/hits_form.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

void ShowGrid(const Grid& grid, QTableWidget& table) {
    table.setRowCount(grid.Rows());
    table.setColumnCount(grid.Cols());
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            QTableWidgetItem* item = table.item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled);
                table.setItem(r, c, item);
            }
            const QString text = Text(grid.TextMatrix(r, c));
            if (item->text() != text)
                item->setText(text);
            const CellAlign align = grid.Alignment(r, c);
            item->setTextAlignment(align == CellAlign::Centre  ? Qt::AlignCenter
                                   : align == CellAlign::Right ? Qt::AlignRight | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter);
            if (r < grid.FixedRows() || c < grid.FixedCols())
                item->setBackground(QColor(0xd4, 0xd0, 0xc8));
        }
    }
    for (int c = 0; c < grid.Cols(); ++c)
        table.setColumnWidth(c, grid.ColWidth(c) / 15);
    table.setVisible(grid.Visible);
}

HitsView::HitsView(frmHits& form, QWidget* parent) : FormDialog(form, parent), hits_(form) {
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(this);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    auto* reset = new QPushButton(this);
    layout->addWidget(reset);
    connect(reset, &QPushButton::clicked, this, [this] { hits_.Command1_Click(); });
    reset->setText(Text(form.Command1.Caption));
    setModal(false);
    resize(480, 420);
    FormChanged();
}

void HitsView::Refresh() {
    ShowGrid(hits_.grdHits, *table_);
}

} // namespace qv
