/*
 * Presents the summary form as a menu bar over a grid. Menu clicks and mouse presses in the grid
 * go to the form's handlers, and Refresh updates menus and grid. The window's width travels to the
 * form through showEvent and resizeEvent, which both call Form_Resize, but only while the form is
 * loaded.
 */
#include "ui/race_results/summary_view.h"

#include "race_results/summary_form.h"

#include <QFont>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qv {

namespace {
// The window's client area as designed, in twips.
constexpr int kDesignWidth = 9480;
constexpr int kDesignHeight = 4455;
} // namespace

SummaryView::SummaryView(frmKv40Summary& form, QWidget* parent)
    : FormDialog(form, parent), summary_(form), menus_(new QMenuBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lookup relies on the menus_ initializer having already made the bar as a child of this
    // dialog.
    layout->setMenuBar(findChild<QMenuBar*>());
    grid_ = new GridView(form.grdGrid, this);
    grid_->setFont(QFont("MS Sans Serif", 8));
    layout->addWidget(grid_);
    // Naming this as the context ends the connection with the view, so the lambda cannot run after
    // summary_ is gone.
    connect(grid_, &GridView::MouseDown, this, [this](int button, int shift, double x, double y) {
        summary_.grdGrid_MouseDown(button, shift, x, y);
    });
    frmKv40Summary& f = form;
    QMenu* file = menus_.AddMenu(f.mnuFile);
    menus_.AddItem(file, f.mnuAppend, {}, [&f] { f.mnuAppend_Click(); });
    menus_.AddItem(file, f.mnuOpen, QKeySequence("Ctrl+O"), [&f] { f.mnuOpen_Click(); });
    menus_.AddItem(file, f.mnuSave, QKeySequence("Ctrl+S"), [&f] { f.mnuSave_Click(); });
    file->addSeparator();
    menus_.AddItem(file, f.mnuPrint, QKeySequence("Ctrl+P"), [&f] { f.mnuPrint_Click(); });
    file->addSeparator();
    menus_.AddItem(file, f.mnuExit, QKeySequence("Ctrl+Q"), [&f] { f.mnuExit_Click(); });
    QMenu* view = menus_.AddMenu(f.mnuView);
    menus_.AddItem(view, f.mnuViewLaps, QKeySequence("Ctrl+L"), [&f] { f.mnuViewLaps_Click(); });
    view->addSeparator();
    menus_.AddItem(view, f.mnuRefresh, QKeySequence("F5"), [&f] { f.mnuRefresh_Click(); });
    QMenu* sort = menus_.AddMenu(f.mnuSort);
    menus_.AddItem(sort, f.mnuPosition, {}, [&f] { f.mnuPosition_Click(); });
    menus_.AddItem(sort, f.mnuName, {}, [&f] { f.mnuName_Click(); });
    menus_.AddItem(sort, f.mnuBestLap, {}, [&f] { f.mnuBestLap_Click(); });
    menus_.AddItem(sort, f.mnuAvgTime, {}, [&f] { f.mnuAvgTime_Click(); });
    menus_.AddItem(sort, f.mnuMedian, {}, [&f] { f.mnuMedian_Click(); });
    menus_.AddItem(sort, f.mnuCrash, {}, [&f] { f.mnuCrash_Click(); });
    setModal(false);
    // The starting size comes from the design constants, cut to whole pixels, and not from the
    // form.
    resize(kDesignWidth / kGridTwipsPerPixel, kDesignHeight / kGridTwipsPerPixel);
    FormChanged();
}

// Makes no call to Form_Resize, so sharing out the column widths is left to the show and resize
// events.
void SummaryView::Refresh() {
    menus_.Refresh();
    grid_->Refresh();
}

void SummaryView::showEvent(QShowEvent* event) {
    // A window loaded again shows at the size it had, so no resize comes: its columns (the design's again)
    // take their shares of the window here.
    if (summary_.Loaded())
        summary_.Form_Resize(frameGeometry().width() * kGridTwipsPerPixel);
    FormDialog::showEvent(event);
}

void SummaryView::resizeEvent(QResizeEvent* event) {
    FormDialog::resizeEvent(event);
    // The guard keeps resizes that arrive while the form is not loaded away from it. frameGeometry
    // includes the window's borders, so the form gets the outer width: a client area of 632 pixels
    // with 4-pixel borders is passed on as 640 pixels, converted to twips.
    if (summary_.Loaded())
        summary_.Form_Resize(frameGeometry().width() * kGridTwipsPerPixel);
}

} // namespace qv
