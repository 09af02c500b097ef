/*
 * Puts a menu bar and a grid around the lap-times form and keeps the widths of form and window in
 * step. Menu items call the form's click handlers. A width set by the form reaches the window in
 * Refresh, and a size set by the user reaches the form in resizeEvent; widthShown_ keeps the two
 * from answering each other.
 */
#include "ui/race_results/lap_times_view.h"

#include "race_results/view_laps_form.h"

#include <QFont>
#include <QMenuBar>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace qv {

LapTimesView::LapTimesView(frmKv40ViewLaps& form, QWidget* parent)
    : FormDialog(form, parent), laps_(form), menus_(new QMenuBar(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only menus_ was given the pointer to the bar, so it is looked up again as a child of this
    // dialog.
    auto* bar = findChild<QMenuBar*>();
    layout->setMenuBar(bar);
    grid_ = new GridView(form.grdGrid, this);
    grid_->setFont(QFont("Courier New", 8));
    layout->addWidget(grid_);
    // Capturing f by reference binds the lambdas to the form itself, so they stay valid after the
    // constructor returns.
    frmKv40ViewLaps& f = form;
    QMenu* file = menus_.AddMenu(f.mnuFile);
    menus_.AddItem(file, f.mnuOpen, QKeySequence("Ctrl+O"), [&f] { f.mnuOpen_Click(); });
    menus_.AddItem(file, f.mnuSave, QKeySequence("Ctrl+S"), [&f] { f.mnuSave_Click(); });
    file->addSeparator();
    menus_.AddItem(file, f.mnuPrint, QKeySequence("Ctrl+P"), [&f] { f.mnuPrint_Click(); });
    file->addSeparator();
    menus_.AddItem(file, f.mnuExit, QKeySequence("Ctrl+Q"), [&f] { f.mnuExit_Click(); });
    QMenu* view = menus_.AddMenu(f.mnuView);
    menus_.AddItem(view, f.mnuSummary, QKeySequence("Ctrl+U"), [&f] { f.mnuSummary_Click(); });
    view->addSeparator();
    menus_.AddItem(view, f.mnuRefresh, QKeySequence("F5"), [&f] { f.mnuRefresh_Click(); });
    QMenu* sort = menus_.AddMenu(f.mnuSort);
    menus_.AddItem(sort, f.mnuSortByLapTime, QKeySequence("Ctrl+T"), [&f] { f.mnuSortByLapTime_Click(); });
    menus_.AddItem(sort, f.mnuSortByLap, QKeySequence("Ctrl+L"), [&f] { f.mnuSortByLap_Click(); });
    resize(form.Width / kGridTwipsPerPixel, form.Height / kGridTwipsPerPixel);
    FormChanged();
}

void LapTimesView::Refresh() {
    menus_.Refresh();
    grid_->Refresh();
    // Only the width is followed; the height stays as the window has it.
    if (widthShown_ != laps_.Width) {
        widthShown_ = laps_.Width;
        resize(laps_.Width / kGridTwipsPerPixel, height());
    }
}

void LapTimesView::resizeEvent(QResizeEvent* event) {
    FormDialog::resizeEvent(event);
    // Both widths are set together, so the next Refresh finds them equal and does not resize the
    // window again.
    laps_.Width = widthShown_ = width() * kGridTwipsPerPixel;
    laps_.Height = height() * kGridTwipsPerPixel;
    // The flag is true only for a window neither minimized nor maximized.
    laps_.Form_Resize(!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
}

} // namespace qv
