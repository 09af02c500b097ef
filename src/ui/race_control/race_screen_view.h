// The main race window: fourteen rows of six cells and the right-hand panel, drawn from frmKv40Timer.
#pragma once

#include "core/form.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace qv {

class frmKv40Timer;

class RaceScreenView : public QWidget, public FormObserver {
    Q_OBJECT

public:
    // The view keeps a reference to the form and unregisters from it when destroyed, so the form
    // must outlive the view.
    explicit RaceScreenView(frmKv40Timer& form, QWidget* parent = nullptr);
    ~RaceScreenView() override;

    void FormChanged() override;
    void FormHidden() override { hide(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Holds design values in twips that resizing does not overwrite, so repeated resizes start
    // from the same numbers and rounding does not build up.
    struct Cell {
        QLabel* widget = nullptr;
        int left = 0, top = 0, width = 0, height = 0;
        double points = 0;
    };
    Cell& Place(QLabel* label, int left, int top, int width, int height, double points);
    void Layout();

    frmKv40Timer& form_;
    std::vector<Cell> cells_;
    // Indexed by row 1 to 14, then column 0 to 5. Row 0 stays null and must not be dereferenced.
    std::array<std::array<QLabel*, 6>, 15> rows_{};
    std::array<QLabel*, 6> headers_{};
    QLabel* clock_ = nullptr;
    QLabel* raceOver_ = nullptr;
    QLabel* demo_ = nullptr;
    QLabel* qualification_ = nullptr;
    QPushButton* start_ = nullptr;
};

} // namespace qv
