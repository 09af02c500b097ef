/*
 * Draws the race-format dialog from one table that pairs each option button with the list beside
 * it. The constructor walks the table to create and connect the widgets, and Refresh walks it
 * again in the same order to show the form's state. Picks go into frmKv40RaceFormat first and are
 * followed by a redraw, so the window shows what the form accepted. OK and Cancel run the form's
 * own click methods.
 */
#include "ui/race_setup/race_format_view.h"

#include "race_setup/race_format_form.h"
#include "ui/common/view_binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

// The option buttons top to bottom, each with the list beside it (none for practice).
struct Row {
    // Pointers to members, applied to form_ when needed, so the table itself is tied to no form
    // instance.
    OptionButton frmKv40RaceFormat::*option;
    ComboBox frmKv40RaceFormat::*list;
    const char* optionName;
    const char* listName;
};
// The position here is both the grid row and the index into options_. Five rows, four of them with
// a list, fill options_ and lists_ exactly, so a new row needs larger arrays in the header.
const Row kRows[] = {
    {&frmKv40RaceFormat::optPractice, nullptr, "optPractice", nullptr},
    {&frmKv40RaceFormat::optQualifyMinutes, &frmKv40RaceFormat::cmbQualifyMinutes, "optQualifyMinutes",
     "cmbQualifyMinutes"},
    {&frmKv40RaceFormat::optQualifyLaps, &frmKv40RaceFormat::cmbQualifyLaps, "optQualifyLaps",
     "cmbQualifyLaps"},
    {&frmKv40RaceFormat::optTimedRace, &frmKv40RaceFormat::cmbSelectTime, "optTimedRace", "cmbSelectTime"},
    {&frmKv40RaceFormat::optLapRace, &frmKv40RaceFormat::cmbSelectNoOfLaps, "optLapRace",
     "cmbSelectNoOfLaps"},
};

} // namespace

RaceFormatView::RaceFormatView(frmKv40RaceFormat& form, QWidget* parent)
    : FormDialog(form, parent), form_(form) {
    setMouseTracking(true);
    frame_ = new QGroupBox(this);
    auto* grid = new QGridLayout(frame_);
    // Counts only the rows that have a list: practice takes no slot, optQualifyMinutes in row 1
    // gets slot 0 and optLapRace in row 4 gets slot 3.
    size_t listSlot = 0;
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const Row& row = kRows[r];
        auto* option = new QRadioButton(frame_);
        option->setObjectName(QString::fromLatin1(row.optionName));
        options_[r] = option;
        grid->addWidget(option, static_cast<int>(r), 0);
        // row is captured by value, so each button keeps its own table entry after the loop ends.
        connect(option, &QRadioButton::clicked, this, [this, row] {
            form_.raceType.Set(form_.*row.option, true);
            FormChanged();
        });
        if (row.list) {
            auto* list = new QComboBox(frame_);
            list->setObjectName(QString::fromLatin1(row.listName));
            lists_[listSlot++] = list;
            grid->addWidget(list, static_cast<int>(r), 1);
            // Qt reports -1 here when no entry is current. The handler itself sets only the list
            // and leaves raceType alone.
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, row](int index) {
                (form_.*row.list).SetListIndex(index);
                FormChanged();
            });
        }
    }
    demo_ = new QCheckBox(frame_);
    demo_->setObjectName(QStringLiteral("chkDemo"));
    // std::size(kRows) is 5, the first grid row below the options in rows 0 to 4.
    grid->addWidget(demo_, static_cast<int>(std::size(kRows)), 0);

    ok_ = NamedButton("cmdOk", true);
    cancel_ = NamedButton("cmdCancel");
    connect(ok_, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);
    FormChanged();
}

void RaceFormatView::Refresh() {
    frame_->setTitle(Text(form_.frmRaceFormat.Caption));
    // Must advance exactly as in the constructor, or a control would be drawn into another row's
    // list.
    size_t listSlot = 0;
    for (size_t r = 0; r < std::size(kRows); ++r) {
        ShowOption(*options_[r], form_.*kRows[r].option);
        if (kRows[r].list)
            ShowList(*lists_[listSlot++], form_.*kRows[r].list);
    }
    demo_->setText(Text(form_.chkDemo.Caption));
    demo_->setToolTip(Text(form_.chkDemo.ToolTipText));
    // The control's value has three states, which a plain setChecked could not show: 1 is ticked,
    // 2 is partly ticked and anything else is clear.
    demo_->setCheckState(form_.chkDemo.Value == 1   ? Qt::Checked
                         : form_.chkDemo.Value == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    demo_->setVisible(form_.chkDemo.Visible);
    ok_->setText(Text(form_.cmdOk.Caption));
    cancel_->setText(Text(form_.cmdCancel.Caption));
    // Done last, so the requested widget already has its new enabled state; Qt gives no focus to a
    // disabled widget.
    TakeFocusRequest(form_.FocusControl);
}

// The form handles the cancel first. If it is still visible afterwards, FormHidden is not called
// and the dialog stays.
void RaceFormatView::reject() {
    form_.cmdCancel_Click();
    if (!form_.Visible())
        FormHidden();
}

void RaceFormatView::mouseMoveEvent(QMouseEvent* event) {
    form_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

} // namespace qv
