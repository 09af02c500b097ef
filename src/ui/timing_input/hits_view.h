// The hits window: each flag's hit statistics in a grid.
#pragma once

#include "ui/common/form_dialog.h"

#include <QTableWidget>

namespace qv {

class frmHits;
class Grid;

// Copies an engine grid into a table widget (cells, fixed header row and column, column widths).
void ShowGrid(const Grid& grid, QTableWidget& table);

class HitsView : public FormDialog {
    Q_OBJECT

public:
    explicit HitsView(frmHits& form, QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }

protected:
    void Refresh() override;

private:
    frmHits& hits_;
    QTableWidget* table_;
};

} // namespace qv
