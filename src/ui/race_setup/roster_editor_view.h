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
    QListWidget* list_ = nullptr;
    QLabel* qty_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* loadNames_ = nullptr;
    QPushButton* ok_ = nullptr;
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
    QLabel* idLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* selectColor_ = nullptr;
    ClickLabel* color_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace qv
