/*
 * Shows the sound form in a dialog and passes the user's actions back to it. Refresh() copies
 * captions, colours, visibility and values from the form to the widgets; the widgets' signals
 * store the new value in the form or call its handlers, so the form holds the state and the
 * widgets mirror it. Signals of the two lists are blocked while Refresh() fills them, which keeps
 * a redraw from being taken for a user's choice. The race sound list is also laid out again after
 * each refresh and whenever its viewport changes size.
 */
#include "ui/announcements/sound_view.h"

#include "announcements/sound_form.h"
#include "ui/common/view_binding.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

// Builds the widgets without any text and connects them; captions, colours and values come from
// the form in Refresh(), which needs every widget made here.
SoundView::SoundView(frmKv40Sound& form, QWidget* parent) : FormDialog(form, parent), sound_(form) {
    // Without tracking, Qt reports moves only while a button is held down, and Form_MouseMove()
    // would miss the plain passing of the pointer.
    setMouseTracking(true);
    carSounds_ = new QGroupBox(this);
    auto* carLayout = new QGridLayout(carSounds_);
    for (int i = 0; i < 3; ++i) {
        frames_[i] = new QGroupBox(carSounds_);
        // The number in the name matters beyond lookup: the style sheet in Refresh() selects the
        // frame by it.
        frames_[i]->setObjectName(QString("fraSound%1").arg(i));
        play_[i] = new QCheckBox(frames_[i]);
        play_[i]->setObjectName(QString("chkPlay%1").arg(i));
        files_[i] = new QLabel(frames_[i]);
        files_[i]->setObjectName(QString("lblSound%1").arg(i));
        files_[i]->setFrameShape(QFrame::Box);
        files_[i]->setMinimumWidth(160);
        change_[i] = new QPushButton(frames_[i]);
        change_[i]->setObjectName(QString("cmdChange%1").arg(i));
        test_[i] = new QPushButton(frames_[i]);
        test_[i]->setObjectName(QString("cmdTest%1").arg(i));
        auto* row = new QHBoxLayout(frames_[i]);
        row->addWidget(play_[i]);
        row->addWidget(files_[i], 1);
        row->addWidget(change_[i]);
        row->addWidget(test_[i]);
        carLayout->addWidget(frames_[i], i, 0);
        // Qt emits clicked for a click but not for setChecked(), so showing the form's value does
        // not write it back.
        connect(play_[i], &QCheckBox::clicked, this,
                [this, i](bool on) { sound_.chkPlay[i].Value = on ? 1 : 0; });
        connect(change_[i], &QPushButton::clicked, this, [this, i] { sound_.cmdChange_Click(i); });
        connect(test_[i], &QPushButton::clicked, this, [this, i] { sound_.cmdTest_Click(i); });
    }
    selectSound_ = new QLabel(carSounds_);
    selectSound_->setObjectName("lblSelectSound");
    selectSound_->setAlignment(Qt::AlignCenter);
    // A label has no clicked signal; eventFilter() turns a press on it into
    // lblSelectSound_Click().
    selectSound_->installEventFilter(this);
    instruction_ = new QLabel(carSounds_);
    instruction_->setObjectName("lblInstruction");
    instruction_->setWordWrap(true);
    fileList_ = new QListWidget(carSounds_);
    fileList_->setObjectName("FileSounds");
    auto* side = new QVBoxLayout;
    side->addWidget(selectSound_);
    side->addWidget(instruction_);
    side->addWidget(fileList_, 1);
    // Starts in row 0 of the second column and spans three rows, so it stands beside all three
    // sound frames.
    carLayout->addLayout(side, 0, 1, 3, 1);
    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is stored first, so the click handler runs with the clicked file already chosen
        // in the form.
        sound_.FileSounds.ListIndex = fileList_->row(item);
        sound_.FileSounds_Click();
    });

    raceFrame_ = new QGroupBox(this);
    raceSounds_ = new QListWidget(raceFrame_);
    raceSounds_->setObjectName("lstRaceSounds");
    // The entries run down a column and on into the next, as many columns as the list box has.
    raceSounds_->setFlow(QListView::TopToBottom);
    raceSounds_->setWrapping(true);
    raceSounds_->setUniformItemSizes(true);
    // The list is made just big enough for all its columns, so there is nothing to scroll to; a scroll bar
    // would only take the room of the last row.
    raceSounds_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    raceSounds_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // In a scrolling view the viewport, not the list itself, receives the mouse presses and the
    // resizes of the visible area.
    raceSounds_->viewport()->installEventFilter(this);
    auto* raceLayout = new QVBoxLayout(raceFrame_);
    raceLayout->addWidget(raceSounds_);
    raceLayout->addStretch();
    connect(raceSounds_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged reports any change of an item, not just its check mark. The row is tested
        // against the form's own count, because the two lists are brought to the same length only
        // in Refresh().
        const int n = raceSounds_->row(item);
        if (n >= 0 && n < sound_.lstRaceSounds.ListCount())
            sound_.lstRaceSounds.SetSelected(n, item->checkState() == Qt::Checked);
    });

    voiceFrame_ = new QGroupBox(this);
    lapTimes_ = new QRadioButton(voiceFrame_);
    lapTimes_->setObjectName("OptLapTimes");
    bestLap_ = new QRadioButton(voiceFrame_);
    bestLap_->setObjectName("optBestLap");
    overallBest_ = new QRadioButton(voiceFrame_);
    overallBest_->setObjectName("optOverallBest");
    announcer_ = new QCheckBox(voiceFrame_);
    announcer_->setObjectName("chkAnnouncer");
    testVoice_ = new QPushButton(voiceFrame_);
    testVoice_->setObjectName("cmTestVoice");
    auto* voiceLayout = new QVBoxLayout(voiceFrame_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lapTimes_, bestLap_, overallBest_, announcer_, testVoice_})
        voiceLayout->addWidget(w);
    // The three options are chosen through the form's voice group rather than by setting one value
    // alone, and the view is then brought up to date, so the buttons show what the form holds.
    connect(lapTimes_, &QRadioButton::clicked, this, [this] {
        sound_.voice.Set(sound_.OptLapTimes, true);
        FormChanged();
    });
    connect(bestLap_, &QRadioButton::clicked, this, [this] {
        sound_.voice.Set(sound_.optBestLap, true);
        FormChanged();
    });
    connect(overallBest_, &QRadioButton::clicked, this, [this] {
        sound_.voice.Set(sound_.optOverallBest, true);
        FormChanged();
    });
    connect(announcer_, &QCheckBox::clicked, this,
            [this](bool on) { sound_.chkAnnouncer.Value = on ? 1 : 0; });
    connect(testVoice_, &QPushButton::clicked, this, [this] { sound_.cmTestVoice_Click(); });

    ok_ = new QPushButton(this);
    ok_->setObjectName("cmdOk");
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cmdCancel");
    help_ = new QPushButton(this);
    help_->setObjectName("cmdHelp");
    connect(ok_, &QPushButton::clicked, this, [this] { sound_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { sound_.cmdCancel_Click(); });
    connect(help_, &QPushButton::clicked, this, [this] { sound_.cmdHelp_Click(); });

    auto* lower = new QHBoxLayout;
    lower->addWidget(raceFrame_, 1);
    lower->addWidget(voiceFrame_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(carSounds_);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    FormChanged();
}

// Runs again and again during the dialog's life, so the lists are rebuilt only when needed, while
// plain texts and colours are simply set anew.
void SoundView::Refresh() {
    carSounds_->setTitle(Text(sound_.Frame1.Caption));
    for (int i = 0; i < 3; ++i) {
        frames_[i]->setTitle(Text(sound_.fraSound[i].Caption));
        // Frame 0 gets the rule "QGroupBox#fraSound0 { ... }". A colour without such a selector
        // would spread to the check box, label and buttons inside the frame.
        frames_[i]->setStyleSheet(QString("QGroupBox#fraSound%1 { background-color: %2; }")
                                      .arg(i)
                                      .arg(ColourName(sound_.fraSound[i].BackColor)));
        ShowCheck(*play_[i], sound_.chkPlay[i]);
        files_[i]->setText(Text(sound_.lblSound[i].Caption));
        files_[i]->setStyleSheet(OwnStyle(
            *files_[i], QString("background-color: %1;").arg(ColourName(sound_.lblSound[i].BackColor))));
        change_[i]->setText(Text(sound_.cmdChange[i].Caption));
        change_[i]->setToolTip(Text(sound_.cmdChange[i].ToolTipText));
        test_[i]->setText(Text(sound_.cmdTest[i].Caption));
        test_[i]->setToolTip(Text(sound_.cmdTest[i].ToolTipText));
    }
    selectSound_->setText(Text(sound_.lblSelectSound.Caption).replace("\r\n", "\n"));
    selectSound_->setStyleSheet(
        OwnStyle(*selectSound_, QString("color: %1; background-color: %2;")
                                    .arg(ColourName(sound_.lblSelectSound.ForeColor))
                                    .arg(ColourName(sound_.lblSelectSound.BackColor))));
    selectSound_->setVisible(sound_.lblSelectSound.Visible);
    instruction_->setText(Text(sound_.lblInstruction.Caption));
    instruction_->setVisible(sound_.lblInstruction.Visible);

    {
        const QSignalBlocker block(fileList_);
        QStringList names;
        for (const std::string& name : sound_.FileSounds.Items)
            names << Text(name);
        // The shown names are read back and compared, so an unchanged list is not cleared and
        // keeps its items and scroll position.
        QStringList shown;
        for (int r = 0; r < fileList_->count(); ++r)
            shown << fileList_->item(r)->text();
        if (shown != names) {
            fileList_->clear();
            fileList_->addItems(names);
        }
        // Must follow the fill, since clear() also drops the current row. An index of -1 leaves no
        // row current.
        fileList_->setCurrentRow(sound_.FileSounds.ListIndex);
        fileList_->setVisible(sound_.FileSounds.Visible);
    }
    if (sound_.FileSounds.FocusRequested) {
        // The request counts once: left set, it would pull the keyboard focus back to the list at
        // the next refresh.
        sound_.FileSounds.FocusRequested = false;
        fileList_->setFocus();
    }

    raceFrame_->setTitle(Text(sound_.Frame2.Caption));
    {
        // Without the block, giving a new, still unchecked item its flags would emit itemChanged,
        // and the handler would clear that entry's selection in the form before the loop below
        // reads it.
        const QSignalBlocker block(raceSounds_);
        const int count = sound_.lstRaceSounds.ListCount();
        // The items are made again only when their number changes; the check marks are copied
        // every time.
        if (raceSounds_->count() != count) {
            raceSounds_->clear();
            for (int n = 0; n < count; ++n) {
                // Naming the list as parent appends the item and hands over its ownership, so
                // clear() deletes it.
                auto* item = new QListWidgetItem(Text(sound_.lstRaceSounds.List(n)), raceSounds_);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int n = 0; n < count; ++n)
            raceSounds_->item(n)->setCheckState(sound_.lstRaceSounds.Selected(n) ? Qt::Checked
                                                                                 : Qt::Unchecked);
    }
    // Has to follow the fill, because the sizes are measured on the list's own items.
    ShapeRaceSoundColumns();

    voiceFrame_->setTitle(Text(sound_.frmVoice.Caption));
    ShowOption(*lapTimes_, sound_.OptLapTimes);
    ShowOption(*bestLap_, sound_.optBestLap);
    ShowOption(*overallBest_, sound_.optOverallBest);
    ShowCheck(*announcer_, sound_.chkAnnouncer);
    testVoice_->setText(Text(sound_.cmTestVoice.Caption));
    ok_->setText(Text(sound_.cmdOk.Caption));
    cancel_->setText(Text(sound_.cmdCancel.Caption));
    help_->setText(Text(sound_.cmdHelp.Caption));
}

// Fits the list to its entries: the height follows from the number of rows per column, the cell
// width from the longest entry and the room there is. Setting the height may resize the viewport
// and bring eventFilter() back here; as the height does not depend on the viewport, the second
// pass sets the same one and the calls come to rest.
void SoundView::ShapeRaceSoundColumns() {
    const int count = raceSounds_->count();
    // An empty list has no first row to measure.
    if (count == 0)
        return;
    // A column count of 0 is taken as one, which also keeps the divisions below valid.
    const int columns = std::max(1, sound_.lstRaceSounds.Columns);
    // Rounded up, so a partly filled column still counts: 10 entries in 3 columns give (10 + 2) /
    // 3 = 4 rows, filled as 4, 4 and 2.
    const int rows = (count + columns - 1) / columns;
    const int itemHeight = raceSounds_->sizeHintForRow(0);
    const int widest = raceSounds_->sizeHintForColumn(0);
    const int frame = 2 * raceSounds_->frameWidth();
    // Just high enough for one column's share of the entries (the list view starts a new column once an
    // entry would reach its last pixel row, hence the one pixel more), and wide enough for every column to
    // show its longest entry whole.
    raceSounds_->setFixedHeight(rows * itemHeight + frame + 1);
    // Only a lower limit, unlike the height: the layout may make the list wider, and the cells
    // then share the extra room.
    raceSounds_->setMinimumWidth(columns * widest + frame);
    // With 3 columns and a longest entry of 120 pixels, a viewport of 450 gives cells of 150; one
    // of 300 would give 100, so the cells stay at 120.
    raceSounds_->setGridSize(QSize(std::max(widest, raceSounds_->viewport()->width() / columns), itemHeight));
}

// Sees the events of the label and the list's viewport before they do, so the form's handlers run
// ahead of Qt's own handling of the press.
bool SoundView::eventFilter(QObject* watched, QEvent* event) {
    // The viewport already has its new width when this event arrives, so the columns can be
    // divided from it.
    if (event->type() == QEvent::Resize && watched == raceSounds_->viewport())
        ShapeRaceSoundColumns();
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == selectSound_) {
            sound_.lblSelectSound_Click();
        } else if (watched == raceSounds_->viewport()) {
            // The item under the pointer becomes the current one before the handler runs.
            if (QListWidgetItem* item = raceSounds_->itemAt(mouse->position().toPoint()))
                sound_.lstRaceSounds.SetListIndex(raceSounds_->row(item));
            // Called for a press on empty space too; the form's list index then stays as it was.
            // The position is in pixels from the viewport's top left corner.
            sound_.lstRaceSounds_MouseDown(ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()),
                                           static_cast<float>(mouse->position().x()),
                                           static_cast<float>(mouse->position().y()));
        }
    }
    // Presses handled above are not swallowed here; unless the base class stops them, the list
    // goes on to change its current row and check marks itself.
    return FormDialog::eventFilter(watched, event);
}

void SoundView::mouseMoveEvent(QMouseEvent* event) {
    sound_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

} // namespace qv
