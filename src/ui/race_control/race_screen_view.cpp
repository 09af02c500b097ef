/*
 * Shows the race form as a black board of labels that stretches with the window. The constructor
 * makes the widgets and records each design rectangle in cells_; after that two separate paths
 * run. FormChanged copies captions, colours and visibility from the form, while resizeEvent has
 * Layout place the widgets from cells_. Neither path calls the other, so a form change leaves
 * positions alone and a resize leaves the texts alone.
 */
#include "ui/race_control/race_screen_view.h"

#include "race_control/main_form.h"

#include <QFont>
#include <QResizeEvent>

namespace qv {

namespace {

// Design size of the client area in twips.
constexpr double kDesignWidth = 11670;
constexpr double kDesignHeight = 5295;

// The lowest byte is red and the third is blue, the reverse of the order in a style sheet:
// 0x00C0FF becomes #ffc000. Bits above the third byte are dropped.
QString Colour(int32_t bgr) {
    return QString("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QChar('0'));
}

// Text and style sheet are written only when they differ, because setting a style sheet makes Qt
// restyle the widget even if nothing changed. With opaque false the label's BackColor is ignored
// and the window's own background stays.
void Paint(QLabel* widget, const Label& label, bool opaque) {
    QString text = QString::fromLatin1(label.Caption.c_str());
    if (widget->text() != text)
        widget->setText(text);
    QString style = QString("color: %1;").arg(Colour(label.ForeColor));
    if (opaque)
        style += QString("background-color: %1;").arg(Colour(label.BackColor));
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
    widget->setVisible(label.Visible);
}

} // namespace

RaceScreenView::RaceScreenView(frmKv40Timer& form, QWidget* parent) : QWidget(parent), form_(form) {
    // A sheet without a selector reaches the child widgets too. That is what puts black behind the
    // labels painted without a background, and why the start button needs a sheet of its own.
    setStyleSheet("background-color: black;");
    setWindowTitle(QString::fromLatin1(form.Caption.c_str()));
    const int lefts[6] = {0, 525, 3825, 5010, 6315, 8070};
    const int widths[6] = {480, 3255, 1140, 1260, 1710, 1500};
    const Qt::Alignment aligns[6] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                     Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter};
    for (int r = 1; r <= 14; ++r) {
        for (int c = 0; c < 6; ++c) {
            auto* label = new QLabel(this);
            label->setAlignment(aligns[c]);
            rows_[r][c] = label;
            // Rows are 345 twips apart below the header: row 1 starts at 420 and row 14 at 420 +
            // 345 * 13 = 4905, ending at 5250, inside the design height of 5295.
            Place(label, lefts[c], 420 + 345 * (r - 1), widths[c], 345, 15.75);
        }
    }
    const int headerLefts[6] = {0, 525, 3825, 4980, 6315, 8070};
    const int headerWidths[6] = {480, 3285, 1140, 1335, 1710, 1500};
    for (int c = 0; c < 6; ++c) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        headers_[c] = label;
        Place(label, headerLefts[c], 30, headerWidths[c], 375, 14.25);
    }
    qualification_ = new QLabel(this);
    Place(qualification_, 9660, 30, 1950, 375, 14.25);
    clock_ = new QLabel(this);
    clock_->setAlignment(Qt::AlignCenter);
    Place(clock_, 9600, 2295, 2100, 915, 32.25);
    raceOver_ = new QLabel(this);
    raceOver_->setAlignment(Qt::AlignCenter);
    Place(raceOver_, 9660, 3105, 1950, 570, 18);
    demo_ = new QLabel(this);
    demo_->setAlignment(Qt::AlignCenter);
    Place(demo_, 9660, 3960, 1950, 570, 27.75);
    start_ = new QPushButton(this);
    start_->setStyleSheet("background-color: #d4d0c8; color: black;");
    // A null widget marks the start button's entry, since Cell can only point to a QLabel. Layout
    // puts start_ in its place, so a second entry with a null widget would move the same button.
    cells_.push_back(Cell{nullptr, 9660, 4680, 1950, 570, 10});
    resize(900, 420);
    // Observing starts after the last widget is made, because FormChanged dereferences every label
    // and the button.
    form_.AddObserver(this);
    FormChanged();
}

RaceScreenView::~RaceScreenView() { form_.RemoveObserver(this); }

// The returned reference lasts only until the next entry is added, as the vector may then move its
// elements.
RaceScreenView::Cell& RaceScreenView::Place(QLabel* label, int left, int top, int width, int height, double points) {
    cells_.push_back(Cell{label, left, top, width, height, points});
    return cells_.back();
}

void RaceScreenView::FormChanged() {
    for (int r = 1; r <= 14; ++r) {
        const Label* source[6] = {&form_.lblID[r],      &form_.lblName[r],    &form_.lblLapNum[r],
                                  &form_.lblLapTime[r], &form_.lblLagTime[r], &form_.lblBest[r]};
        for (int c = 0; c < 6; ++c)
            Paint(rows_[r][c], *source[c], true);
    }
    // The lap-time header is element 0 of the array whose elements 1 to 14 fill the rows.
    const Label* headers[6] = {&form_.lblHeaderID, &form_.lblRaceFormat, &form_.lblLapNumber,
                               &form_.lblLapTime[0], &form_.lblLag,      &form_.lblBestLap};
    for (int c = 0; c < 6; ++c)
        Paint(headers_[c], *headers[c], false);
    Paint(qualification_, form_.lblQualification, false);
    Paint(clock_, form_.lblClock, false);
    Paint(raceOver_, form_.lblRaceOver, false);
    Paint(demo_, form_.lblDemo, false);
    start_->setText(QString::fromLatin1(form_.cmdStart.Caption.c_str()));
    start_->setEnabled(form_.cmdStart.Enabled);
    setWindowTitle(QString::fromLatin1(form_.Caption.c_str()));
}

void RaceScreenView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void RaceScreenView::Layout() {
    // Positions, sizes and font sizes keep their design proportions at any window size.
    const double sx = width() / kDesignWidth;
    const double sy = height() / kDesignHeight;
    const double fontScale = std::min(sx, sy) * 15.0;
    for (const Cell& cell : cells_) {
        QWidget* w = cell.widget ? static_cast<QWidget*>(cell.widget) : start_;
        // Each value is cut to whole pixels on its own, so neighbours can miss by a pixel. At
        // height 420, row 2 starts at 60 and is 27 high, ending at 87, while row 3 starts at 88.
        w->setGeometry(static_cast<int>(cell.left * sx), static_cast<int>(cell.top * sy),
                       static_cast<int>(cell.width * sx), static_cast<int>(cell.height * sy));
        QFont font("Arial");
        font.setBold(true);
        font.setPointSizeF(std::max(1.0, cell.points * fontScale / 15.0 * 0.8));
        w->setFont(font);
    }
}

} // namespace qv
