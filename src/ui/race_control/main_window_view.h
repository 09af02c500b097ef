// The main race window: menus, fourteen rows of six cells and the right-hand panel, drawn from frmKv40Timer.
#pragma once

#include "core/form.h"
#include "ui/common/window_scaler.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <array>
#include <map>

namespace qv {

class frmKv40Timer;
struct ImageBox;
struct Label;
struct MenuItem;

class MainWindowView : public QMainWindow, public FormObserver {
    Q_OBJECT

public:
    explicit MainWindowView(frmKv40Timer& form, QWidget* parent = nullptr);
    ~MainWindowView() override;

    void FormChanged() override;
    void FormHidden() override;

    // The cell widget of a column (0 ID, 1 name, 2 laps, 3 lap time, 4 lag, 5 best) and row 1..14.
    QLabel* Cell(int column, int row) const { return rows_[row][column]; }
    QPushButton* StartButton() const { return start_; }
    QWidget* Screen() const { return screen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(QRect designTwips, double points, Qt::Alignment align);
    void BuildMenus();
    void PaintLabel(QLabel* widget, const Label& label, bool opaque);
    void PaintImage(QLabel* widget, const ImageBox& image, std::string& shown);
    void Rescale();

    frmKv40Timer& form_;
    QWidget* screen_ = nullptr;
    WindowScaler scaler_;
    std::array<std::array<QLabel*, 6>, 15> rows_{};
    std::array<QLabel*, 6> headers_{};
    QLabel* clock_ = nullptr;
    QLabel* raceOver_ = nullptr;
    QLabel* demo_ = nullptr;
    QLabel* qualification_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* flag_ = nullptr;
    std::string logoShown_, flagShown_;
    QPushButton* start_ = nullptr;
    std::map<QAction*, MenuItem*> actions_;
    std::map<QMenu*, MenuItem*> menus_;
    bool painting_ = false;
};

} // namespace qv
