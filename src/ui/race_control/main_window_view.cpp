#include "ui/race_control/main_window_view.h"

#include "race_control/main_form.h"
#include "ui/common/view_binding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include <cstring>

namespace qv {

namespace {

constexpr int kDesignWidth = 11670;
constexpr int kDesignHeight = 5295;
constexpr int kTwipsPerPixel = 15;

// The key code of a physical key of the main block, by its X keycode (the same under Xorg and Wayland):
// the top-row digits and the letters where a US keyboard has them. A shifted digit or a letter of another
// layout is still the key the operator pressed: Shift+8 is the 8 key whatever the layout makes of it.
int PhysicalKeyCode(quint32 scanCode) {
    struct Row {
        quint32 first;
        const char* keys;
    };
    static const Row rows[] = {{10, "1234567890"}, {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const Row& row : rows) {
        const quint32 count = static_cast<quint32>(std::strlen(row.keys));
        if (scanCode >= row.first && scanCode < row.first + count)
            return row.keys[scanCode - row.first];
    }
    return 0;
}

// The key code the race window works with: digits 48..57 and letters 65..90 of the physical key, keypad
// digits 96..105, F1.. from 112. A key event without a scan code (made by the program itself) goes by its
// key.
int KeyCodeOf(const QKeyEvent& e) {
    const int key = e.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (e.modifiers() & Qt::KeypadModifier))
        return 96 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    if (!(e.modifiers() & Qt::KeypadModifier)) {
        if (int code = PhysicalKeyCode(e.nativeScanCode()))
            return code;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return 0;
}

} // namespace

MainWindowView::MainWindowView(frmKv40Timer& form, QWidget* parent)
    : QMainWindow(parent), form_(form), scaler_(QSize(kDesignWidth, kDesignHeight)) {
    // No way to close the window from its title bar: the program is left through File, Exit.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    screen_ = new QWidget(this);
    screen_->setObjectName("raceScreen");
    screen_->setStyleSheet("#raceScreen { background-color: black; }");
    screen_->setMouseTracking(true);
    screen_->installEventFilter(this);
    setCentralWidget(screen_);

    const int lefts[6] = {0, 525, 3825, 5010, 6315, 8070};
    const int widths[6] = {480, 3255, 1140, 1260, 1710, 1500};
    const Qt::Alignment aligns[6] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                     Qt::AlignCenter, Qt::AlignCenter,
                                     Qt::AlignCenter, Qt::AlignCenter};
    for (int r = 1; r <= 14; ++r) {
        for (int c = 0; c < 6; ++c)
            rows_[r][c] = AddLabel(QRect(lefts[c], 420 + 345 * (r - 1), widths[c], 345), 15.75, aligns[c]);
    }
    const int headerLefts[6] = {0, 525, 3825, 4980, 6315, 8070};
    const int headerWidths[6] = {480, 3285, 1140, 1335, 1710, 1500};
    for (int c = 0; c < 6; ++c)
        headers_[c] = AddLabel(QRect(headerLefts[c], 30, headerWidths[c], 375), 14.25, Qt::AlignCenter);
    qualification_ = AddLabel(QRect(9660, 30, 1950, 375), 14.25, Qt::AlignCenter);
    logo_ = AddLabel(QRect(9660, 420, 1950, 855), 8, Qt::AlignCenter);
    logo_->setScaledContents(true);
    flag_ = AddLabel(QRect(9660, 1425, 1950, 735), 8, Qt::AlignCenter);
    flag_->setScaledContents(true);
    clock_ = AddLabel(QRect(9600, 2295, 2100, 915), 32.25, Qt::AlignCenter);
    raceOver_ = AddLabel(QRect(9660, 3105, 1950, 570), 18, Qt::AlignCenter);
    demo_ = AddLabel(QRect(9660, 3960, 1950, 570), 27.75, Qt::AlignCenter);
    start_ = new QPushButton(screen_);
    start_->setStyleSheet("QPushButton { background-color: #d4d0c8; color: black; }");
    start_->installEventFilter(this);
    start_->setToolTip(Text(form_.cmdStart.ToolTipText));
    scaler_.Add(start_, QRect(9660, 4680, 1950, 570), 9.75);
    connect(start_, &QPushButton::clicked, this, [this] { form_.cmdStart_Click(); });

    BuildMenus();
    qApp->installEventFilter(&keys_);
    form_.AddObserver(this);
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel + menuBar()->sizeHint().height());
    Paint();
    start_->setFocus();
}

MainWindowView::~MainWindowView() {
    qApp->removeEventFilter(&keys_);
    form_.RemoveObserver(this);
}

ScreenLabel* MainWindowView::AddLabel(QRect designTwips, double points, Qt::Alignment align) {
    auto* label = new ScreenLabel(screen_);
    label->setAlignment(align);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    QFont font("Arial");
    font.setBold(true);
    label->setFont(font);
    scaler_.Add(label, designTwips, points);
    return label;
}

void MainWindowView::BuildMenus() {
    auto addMenu = [this](MenuItem& item) {
        QMenu* menu = menuBar()->addMenu(Text(item.Caption));
        menus_[menu] = &item;
        return menu;
    };
    auto addItem = [this](QMenu* menu, MenuItem& item, QKeySequence shortcut,
                          void (frmKv40Timer::*handler)()) {
        QAction* action = menu->addAction(Text(item.Caption));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        actions_[action] = &item;
        connect(action, &QAction::triggered, this, [this, handler] {
            if (handler)
                (form_.*handler)();
        });
    };
    frmKv40Timer& f = form_;
    QMenu* file = addMenu(f.mnuFile);
    addItem(file, f.mnuOpenLaps, {}, &frmKv40Timer::mnuOpenLaps_Click);
    addItem(file, f.mnuOpen, QKeySequence("Ctrl+O"), &frmKv40Timer::mnuOpen_Click);
    addItem(file, f.mnuAppend, QKeySequence("Ctrl+A"), &frmKv40Timer::mnuAppend_Click);
    // Ctrl+Q is the key that takes a lap from flag 11: Exit is reached through its access keys (Alt+F, X)
    // alone, and the menu promises no shortcut that the race screen takes for itself.
    addItem(file, f.mnuExit, {}, &frmKv40Timer::mnuExit_Click);
    QMenu* race = addMenu(f.mnuRaceFormat);
    addItem(race, f.mnuRace, QKeySequence("Ctrl+F"), &frmKv40Timer::mnuRace_Click);
    QMenu* view = addMenu(f.mnuViewData);
    addItem(view, f.mnuLapTimes, QKeySequence("Ctrl+L"), &frmKv40Timer::mnuLapTimes_Click);
    addItem(view, f.mnuSummary, {}, &frmKv40Timer::mnuSummary_Click);
    view->addSeparator();
    addItem(view, f.mnuHits, {}, &frmKv40Timer::mnuHits_Click);
    QMenu* racers = addMenu(f.mnuRacer);
    addItem(racers, f.mnuAddRacer, {}, &frmKv40Timer::mnuAddRacer_Click);
    QMenu* settings = addMenu(f.mnuRaceSetting);
    addItem(settings, f.mnuSettings, {}, &frmKv40Timer::mnuSettings_Click);
    addItem(settings, f.mnuOptions, {}, &frmKv40Timer::mnuOptions_Click);
    addItem(settings, f.mnuSound, {}, &frmKv40Timer::mnuSound_Click);
    QMenu* help = addMenu(f.mnuHelp);
    addItem(help, f.mnuHelpContent, QKeySequence("F1"), &frmKv40Timer::mnuHelpContent_Click);
    addItem(help, f.mnuDiagnostic, QKeySequence("Ctrl+D"), nullptr);
    help->addSeparator();
    addItem(help, f.mnuWebSite, {}, &frmKv40Timer::mnuWebSite_Click);
    addItem(help, f.mnuAbout, {}, &frmKv40Timer::mnuAbout_Click);
}

void MainWindowView::PaintLabel(ScreenLabel* widget, const Label& label, bool opaque) {
    // The screen is painted every 10 ms during a race: only what changed reaches the widget.
    ScreenLabel& was = *widget;
    if (!was.valid || was.caption != label.Caption) {
        widget->setText(Text(label.Caption));
        was.caption = label.Caption;
    }
    if (!was.valid || was.fore != label.ForeColor || (opaque && was.back != label.BackColor)) {
        if (opaque) {
            // Row colours move with every change of position: a palette is set in a moment, where a style
            // sheet would be parsed and the cell polished again each time.
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, ColourOf(label.ForeColor));
            palette.setColor(QPalette::Window, ColourOf(label.BackColor));
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        } else {
            widget->setStyleSheet(OwnStyle(*widget, QString("color: %1;").arg(ColourName(label.ForeColor))));
        }
        was.fore = label.ForeColor;
        was.back = label.BackColor;
    }
    if (!was.valid || was.visible != label.Visible) {
        widget->setVisible(label.Visible);
        was.visible = label.Visible;
    }
    if (!was.valid || was.tip != label.ToolTipText) {
        widget->setToolTip(Text(label.ToolTipText));
        was.tip = label.ToolTipText;
    }
    if (!was.valid || was.points != label.FontSize) {
        scaler_.SetPoints(widget, label.FontSize);
        was.points = label.FontSize;
    }
    was.valid = true;
}

void MainWindowView::PaintImage(QLabel* widget, const ImageBox& image, std::string& shown) {
    if (image.Picture != shown) {
        shown = image.Picture;
        widget->setPixmap(shown.empty() ? QPixmap() : QPixmap(Text(shown)));
    }
    if (widget->isVisibleTo(screen_) != image.Visible)
        widget->setVisible(image.Visible);
}

void MainWindowView::FormChanged() {
    if (paintPending_)
        return;
    paintPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Paint(); }, Qt::QueuedConnection);
}

void MainWindowView::Paint() {
    paintPending_ = false;
    if (painting_)
        return;
    painting_ = true;
    for (int r = 1; r <= 14; ++r) {
        const Label* source[6] = {&form_.lblID[r],      &form_.lblName[r],    &form_.lblLapNum[r],
                                  &form_.lblLapTime[r], &form_.lblLagTime[r], &form_.lblBest[r]};
        for (int c = 0; c < 6; ++c)
            PaintLabel(rows_[r][c], *source[c], true);
    }
    const Label* headers[6] = {&form_.lblHeaderID,   &form_.lblRaceFormat, &form_.lblLapNumber,
                               &form_.lblLapTime[0], &form_.lblLag,        &form_.lblBestLap};
    for (int c = 0; c < 6; ++c)
        PaintLabel(headers_[c], *headers[c], false);
    PaintLabel(qualification_, form_.lblQualification, false);
    PaintLabel(clock_, form_.lblClock, false);
    PaintLabel(raceOver_, form_.lblRaceOver, false);
    PaintLabel(demo_, form_.lblDemo, false);
    PaintImage(logo_, form_.imgKestrlon, logoShown_);
    PaintImage(flag_, form_.imgFlag, flagShown_);
    if (startCaption_ != form_.cmdStart.Caption) {
        startCaption_ = form_.cmdStart.Caption;
        start_->setText(Text(startCaption_));
    }
    if (start_->isEnabled() != form_.cmdStart.Enabled)
        start_->setEnabled(form_.cmdStart.Enabled);
    for (auto& [action, item] : actions_) {
        action->setEnabled(item->Enabled);
        action->setVisible(item->Visible);
    }
    for (auto& [menu, item] : menus_)
        menu->setEnabled(item->Enabled);
    if (caption_ != form_.Caption) {
        caption_ = form_.Caption;
        setWindowTitle(Text(caption_));
    }
    painting_ = false;
}

void MainWindowView::FormHidden() {
    hide();
    if (form_.Ended)
        QApplication::quit();
}

void MainWindowView::Rescale() {
    scaler_.Apply(screen_->size());
    const QRect best = headers_[5]->geometry();
    form_.Width = width() * kTwipsPerPixel;
    form_.Form_Resize(best.height() * kTwipsPerPixel, start_->height() * kTwipsPerPixel,
                      logo_->width() * kTwipsPerPixel);
    start_->resize(start_->width(), form_.cmdStartHeight / kTwipsPerPixel);
    logo_->resize(logo_->width(), form_.imgKestrlonHeight / kTwipsPerPixel);
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    if (form_.Ended)
        event->accept();
    else
        event->ignore();
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == screen_)
            Rescale();
        break;
    case QEvent::MouseMove:
        if (MouseMove(watched))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (watched == clock_) {
            form_.lblClock_MouseDown(ButtonOf(static_cast<QMouseEvent*>(event)->button()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (MouseRelease(watched))
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindowView::KeyEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl on the Q key removes a lap from flag 11, whatever the layout makes of the key: it wins over a
    // menu shortcut the layout puts there (Ctrl+A, Append Summary, on a French keyboard).
    if (type == QEvent::ShortcutOverride) {
        if ((key->modifiers() & Qt::ControlModifier) && KeyCodeOf(*key) == 'Q')
            event->accept();
        return false;
    }
    // A key event the focus widget ignores travels on to its parents: take it where it is first seen.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != first)
        return false;
    if (int code = KeyCodeOf(*key))
        form_.Form_KeyDown(code, ShiftOf(key->modifiers()));
    // Space and Enter still press the focused Start button; function and letter keys stop here.
    return key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter;
}

// The pointer and tool-tips over a cell. A label does not take the mouse move itself, so it is consumed
// here: passed on, it would reach the background and put the arrow back.
bool MainWindowView::MouseMove(QObject* watched) {
    using Area = frmKv40Timer::Area;
    for (int r = 1; r <= 14; ++r) {
        if (watched == rows_[r][5]) {
            form_.MouseMove(Area::BestCell, r);
            return true;
        }
        if (watched == rows_[r][1]) {
            form_.MouseMove(Area::NameCell, r);
            return true;
        }
        for (int c : {0, 2, 3, 4}) {
            if (watched == rows_[r][c]) {
                form_.MouseMove(Area::Background);
                return true;
            }
        }
    }
    // These three have no pointer of their own: the pointer stays what the last control made it.
    if (watched == demo_ || watched == qualification_ || watched == flag_)
        return true;
    if (watched == headers_[5])
        form_.MouseMove(Area::BestHeader);
    else if (watched == headers_[4])
        form_.MouseMove(Area::LagHeader);
    else if (watched == headers_[1])
        form_.MouseMove(Area::RaceFormatHeader);
    else if (watched == screen_ || watched == start_) {
        form_.MouseMove(Area::Background);
        return false;
    } else if (dynamic_cast<ScreenLabel*>(watched))
        form_.MouseMove(Area::Background);
    else
        return false;
    return true;
}

bool MainWindowView::MouseRelease(QObject* watched) {
    if (watched == headers_[5])
        form_.lblBestLap_Click();
    else if (watched == headers_[4])
        form_.lblLag_Click();
    else if (watched == headers_[1])
        form_.lblRaceFormat_Click();
    else if (watched == logo_)
        form_.imgKestrlon_Click();
    else {
        for (int r = 1; r <= 14; ++r) {
            if (watched == rows_[r][5]) {
                form_.lblBest_Click(r);
                return true;
            }
            if (watched == rows_[r][1]) {
                form_.lblName_Click(r);
                return true;
            }
        }
        return false;
    }
    return true;
}

} // namespace qv
