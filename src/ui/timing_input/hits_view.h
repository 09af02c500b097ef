// The hits window: each flag's hit statistics in a grid.
#pragma once

#include "ui/common/form_dialog.h"
#include "ui/common/grid_view.h"

namespace qv {

class frmHits;

class HitsView : public FormDialog {
    Q_OBJECT

public:
    explicit HitsView(frmHits& form, QWidget* parent = nullptr);
    GridView* Table() const { return table_; }

protected:
    void Refresh() override;

private:
    frmHits& hits_;
    GridView* table_ = nullptr;
};

} // namespace qv
