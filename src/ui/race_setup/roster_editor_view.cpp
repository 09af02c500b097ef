/*
 * Draws the roster editor and its add/edit dialog, each on top of its own form. Button clicks go
 * straight to the form's click methods, while list selections and typed text are copied into its
 * controls as they change. Refresh goes the other way and rewrites the racer rows or edit texts
 * only where they differ, so a redraw does not disturb what the user is doing.
 */
#include "ui/race_setup/roster_editor_view.h"

#include "race_setup/add_modify_form.h"
#include "race_setup/roster_editor_form.h"
#include "ui/common/view_binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

// Enabled is copied along with the texts, so the form alone decides which buttons can be pressed.
void ShowButton(QPushButton& widget, const CommandButton& button) {
    widget.setText(Text(button.Caption));
    widget.setToolTip(Text(button.ToolTipText));
    widget.setEnabled(button.Enabled);
}

} // namespace

RosterEditorView::RosterEditorView(frmKv40AddRacer& form, QWidget* parent)
    : FormDialog(form, parent), form_(form) {
    setMouseTracking(true);
    // Not modal, so other windows can still be used while the roster is open.
    setModal(false);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstRacers"));
    // In this mode a click toggles one row and leaves the others as they are, so several racers
    // can be selected at once.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setMinimumSize(260, 320);
    qty_ = new QLabel(this);
    qty_->setObjectName(QStringLiteral("lblQty"));
    add_ = NamedButton("cmdAdd");
    edit_ = NamedButton("cmdEdit");
    delete_ = NamedButton("cmdDelete");
    loadNames_ = NamedButton("cmdLoadNames");
    ok_ = NamedButton("cmdOk");
    ok_->setDefault(true);

    // The signal does not say which row changed, so the whole selection is copied. Stopping at the
    // shorter list keeps both indexes valid if the window and the form differ in length.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < list_->count() && i < form_.lstRacers.ListCount(); ++i)
            form_.lstRacers.SetSelected(i, list_->item(i)->isSelected());
    });
    connect(add_, &QPushButton::clicked, this, [this] { form_.cmdAdd_Click(); });
    connect(edit_, &QPushButton::clicked, this, [this] { form_.cmdEdit_Click(); });
    connect(delete_, &QPushButton::clicked, this, [this] { form_.cmdDelete_Click(); });
    connect(loadNames_, &QPushButton::clicked, this, [this] { form_.cmdLoadNames_Click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add_, edit_, delete_, loadNames_})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addWidget(qty_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);
    FormChanged();
}

void RosterEditorView::Refresh() {
    const ListBox& control = form_.lstRacers;
    // A difference in count ends the comparison before it starts: with 3 rows shown and 4 in the
    // control, item(3) would be null and is never read.
    bool same = list_->count() == control.ListCount();
    for (int i = 0; same && i < control.ListCount(); ++i)
        same = list_->item(i)->text() == Text(control.List(i));
    // clear() drops the selection and the scroll position, so the rows are rebuilt only when a
    // text or the count differs.
    if (!same) {
        list_->clear();
        for (const std::string& entry : control.Items())
            list_->addItem(Text(entry));
    }
    // Runs after any rebuild, when both lists have the same length and item(i) exists for each
    // index.
    for (int i = 0; i < control.ListCount(); ++i)
        list_->item(i)->setSelected(control.Selected(i));
    qty_->setText(Text(form_.lblQty.Caption));
    ShowButton(*add_, form_.cmdAdd);
    ShowButton(*edit_, form_.cmdEdit);
    ShowButton(*delete_, form_.cmdDelete);
    ShowButton(*loadNames_, form_.cmdLoadNames);
    ShowButton(*ok_, form_.cmdOk);
}

void RosterEditorView::mouseMoveEvent(QMouseEvent* event) {
    form_.Form_MouseMove();
    FormDialog::mouseMoveEvent(event);
}

// Connects the edit fields before the first draw, so the form's texts follow each later change
// without waiting for OK.
AddModifyView::AddModifyView(frmAddModifyID_Name& form, QWidget* parent)
    : FormDialog(form, parent), form_(form) {
    setModal(false);
    idLabel_ = new QLabel(this);
    nameLabel_ = new QLabel(this);
    id_ = new QLineEdit(this);
    id_->setObjectName(QStringLiteral("txtID"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("txtName"));
    selectColor_ = new QLabel(this);
    color_ = new ClickLabel(this);
    color_->setObjectName(QStringLiteral("lblIDColor"));
    // Refresh gives this label a colour but no text, so without a minimum size the layout could
    // shrink it to almost nothing.
    color_->setMinimumSize(40, 20);
    ok_ = NamedButton("cmdOk");
    ok_->setDefault(true);
    cancel_ = NamedButton("cmdCancel");

    // The form is updated on each keystroke, so its text is already current when cmdOk_Click runs.
    // No redraw is needed, as the field shows the text itself.
    connect(id_, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtID.Text = Bytes(text); });
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { form_.txtName.Text = Bytes(text); });
    connect(color_, &ClickLabel::clicked, this, [this] { form_.lblIDColor_Click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { form_.cmdOk_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    auto* grid = new QGridLayout;
    grid->addWidget(idLabel_, 0, 0);
    grid->addWidget(id_, 1, 0);
    grid->addWidget(nameLabel_, 2, 0);
    grid->addWidget(name_, 3, 0);
    grid->addWidget(selectColor_, 0, 1);
    grid->addWidget(color_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    FormChanged();
}

void AddModifyView::Refresh() {
    idLabel_->setText(Text(form_.lblID.Caption));
    nameLabel_->setText(Text(form_.lblName.Caption));
    // setText moves the cursor to the end, so an unchanged text is left alone; otherwise a redraw
    // during typing in the middle would throw the cursor out of place.
    if (Bytes(id_->text()) != form_.txtID.Text)
        id_->setText(Text(form_.txtID.Text));
    id_->setToolTip(Text(form_.txtID.ToolTipText));
    if (Bytes(name_->text()) != form_.txtName.Text)
        name_->setText(Text(form_.txtName.Text));
    name_->setToolTip(Text(form_.txtName.ToolTipText));
    selectColor_->setText(Text(form_.lblSelectColor.Caption));
    color_->setToolTip(Text(form_.lblIDColor.ToolTipText));
    ShowColor(*color_, form_.lblIDColor.BackColor, true);
    ShowButton(*ok_, form_.cmdOk);
    ShowButton(*cancel_, form_.cmdCancel);
    // Comes after the buttons have been enabled or disabled, since Qt does not focus a disabled
    // widget.
    TakeFocusRequest(form_.FocusControl);
}

void AddModifyView::reject() {
    form_.cmdCancel_Click();
    FormHidden();
}

} // namespace qv
