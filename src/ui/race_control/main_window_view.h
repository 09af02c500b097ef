// The main race window: menus, fourteen rows of six cells and the right-hand panel, drawn from frmKv40Timer.
#pragma once

#include "core/form.h"
#include "ui/common/window_scaler.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace qv {

class frmKv40Timer;
struct ImageBox;
struct Label;
struct MenuItem;

// A cell of the race screen remembering what it shows, so a paint touches only what changed.
class ScreenLabel : public QLabel {
public:
    using QLabel::QLabel;
    bool valid = false;
    std::string caption, tip;
    int32_t fore = 0, back = 0;
    bool visible = false;
    double points = 0;
};

class MainWindowView : public QMainWindow, public FormObserver {
    Q_OBJECT

public:
    explicit MainWindowView(frmKv40Timer& form, QWidget* parent = nullptr);
    ~MainWindowView() override;

    // Changes are painted once per pass of the event loop, however often the form reports them.
    void FormChanged() override;
    // Paints the form's state now.
    void Paint();
    void FormHidden() override;

    // The cell widget of a column (0 ID, 1 name, 2 laps, 3 lap time, 4 lag, 5 best) and row 1..14.
    QLabel* Cell(int column, int row) const { return rows_[row][column]; }
    QPushButton* StartButton() const { return start_; }
    QWidget* Screen() const { return screen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ScreenLabel* AddLabel(QRect designTwips, double points, Qt::Alignment align);
    void BuildMenus();
    void PaintLabel(ScreenLabel* widget, const Label& label, bool opaque);
    void PaintImage(QLabel* widget, const ImageBox& image, std::string& shown);
    void Rescale();

    frmKv40Timer& form_;
    QWidget* screen_ = nullptr;
    WindowScaler scaler_;
    std::array<std::array<ScreenLabel*, 6>, 15> rows_{};
    std::array<ScreenLabel*, 6> headers_{};
    ScreenLabel* clock_ = nullptr;
    ScreenLabel* raceOver_ = nullptr;
    ScreenLabel* demo_ = nullptr;
    ScreenLabel* qualification_ = nullptr;
    ScreenLabel* logo_ = nullptr;
    ScreenLabel* flag_ = nullptr;
    std::string logoShown_, flagShown_, startCaption_, caption_;
    QPushButton* start_ = nullptr;
    std::map<QAction*, MenuItem*> actions_;
    std::map<QMenu*, MenuItem*> menus_;
    bool painting_ = false;
    bool paintPending_ = false;
};

} // namespace qv
