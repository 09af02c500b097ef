// The lap-times window: its menus and the lap grid.
#pragma once

#include "ui/common/form_dialog.h"
#include "ui/common/form_menus.h"
#include "ui/common/grid_view.h"

namespace qv {

class frmKv40ViewLaps;

class LapTimesView : public FormDialog {
    Q_OBJECT

public:
    explicit LapTimesView(frmKv40ViewLaps& form, QWidget* parent = nullptr);
    GridView* Grid() const { return grid_; }

protected:
    void Refresh() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    frmKv40ViewLaps& laps_;
    GridView* grid_ = nullptr;
    FormMenus menus_;
    // The form width, in twips, that the window last took or reported. It starts at -1, which no
    // real width equals, so the first Refresh applies the form's width.
    int widthShown_ = -1;
};

} // namespace qv
