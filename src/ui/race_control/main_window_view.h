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
    // A header of the same columns; the logo; the "Race  Over" label.
    QLabel* Header(int column) const { return headers_[column]; }
    QLabel* Logo() const { return logo_; }
    QLabel* RaceOver() const { return raceOver_; }
    // The labels without a pointer of their own: "Demo", "Qualifying" and the flag picture.
    QLabel* Demo() const { return demo_; }
    QLabel* Qualification() const { return qualification_; }
    QLabel* FlagPicture() const { return flag_; }
    QPushButton* StartButton() const { return start_; }
    QWidget* Screen() const { return screen_; }

protected:
    // Mouse events and resizes of the window's own cells and button.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Keys reach the window before the control that has the focus: a filter on the application of its
    // own, so that a cell's mouse event is not seen twice.
    class KeyFilter : public QObject {
    public:
        explicit KeyFilter(MainWindowView& view) : view_(view) {}
        bool eventFilter(QObject* watched, QEvent* event) override { return view_.KeyEvent(watched, event); }

    private:
        MainWindowView& view_;
    };
    bool KeyEvent(QObject* watched, QEvent* event);
    bool MouseMove(QObject* watched);
    bool MouseRelease(QObject* watched);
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
    KeyFilter keys_{*this};
    bool painting_ = false;
    bool paintPending_ = false;
};

} // namespace qv
