// The summary window: its menus and the result grid, whose Laps cells take lap clicks.
#pragma once

#include "ui/common/form_dialog.h"
#include "ui/common/form_menus.h"
#include "ui/common/grid_view.h"

namespace qv {

class frmKv40Summary;

class SummaryView : public FormDialog {
    Q_OBJECT

public:
    explicit SummaryView(frmKv40Summary& form, QWidget* parent = nullptr);
    GridView* Grid() const { return grid_; }

protected:
    void Refresh() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmKv40Summary& summary_;
    GridView* grid_ = nullptr;
    FormMenus menus_;
};

} // namespace qv
