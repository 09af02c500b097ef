// The roster editor's window and its add/edit dialog, drawn from frmKv40AddRacer and frmAddModifyID_Name.
#pragma once

#include "ui/common/form_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qv {

class frmKv40AddRacer;
class frmAddModifyID_Name;
class ClickLabel;

class RosterEditorView : public FormDialog {
    Q_OBJECT

public:
    explicit RosterEditorView(frmKv40AddRacer& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    // Closing the window another way than OK leaves the lookup table as it was.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    frmKv40AddRacer& form_;
    QListWidget* list_;
    QLabel* qty_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* delete_;
    QPushButton* loadNames_;
    QPushButton* ok_;
};

class AddModifyView : public FormDialog {
    Q_OBJECT

public:
    explicit AddModifyView(frmAddModifyID_Name& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    void reject() override;

private:
    frmAddModifyID_Name& form_;
    QLabel* idLabel_;
    QLabel* nameLabel_;
    QLineEdit* id_;
    QLineEdit* name_;
    QLabel* selectColor_;
    ClickLabel* color_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace qv
