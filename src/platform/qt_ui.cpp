#include "platform/qt_ui.h"
#include "platform/qt_text.h"

#include "core/common_dialog.h"
#include "core/form.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

MsgResult ResultOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return MsgResult::OK;
    }
}

// The window a box or dialog belongs to: the active one, unless that is a notice, which goes away on its
// own and must not take a box with it (nor keep it from being painted).
QWidget* OwnerWindow() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->objectName() == QLatin1String("notice") ? nullptr : active;
}

} // namespace

MsgResult QtUi::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    QMessageBox box(IconOf(icon), Text(title), Text(text), ButtonsOf(buttons), OwnerWindow());
    if (buttons == MsgButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    // Modal boxes run a nested event loop, so the race timer keeps ticking while one is open.
    return ResultOf(box.exec());
}

QWidget* QtUi::ViewOf(Form& form) {
    auto found = views_.find(&form);
    if (found != views_.end())
        return found->second;
    auto factory = factories_.find(&form);
    if (factory == factories_.end())
        return nullptr;
    QWidget* view = factory->second(form);
    views_[&form] = view;
    return view;
}

void QtUi::ShowModal(Form& form) {
    QWidget* view = ViewOf(form);
    if (!view)
        return;
    auto* dialog = qobject_cast<QDialog*>(view);
    // A handler that closed its dialog may show it again before the dialog's exec() has returned (the
    // settings dialog's OK, when the port cannot be opened): Qt refuses a nested exec() of one dialog,
    // so that one runs in a local loop instead.
    if (dialog && inExec_.count(dialog) == 0) {
        inExec_.insert(dialog);
        dialog->exec();
        inExec_.erase(dialog);
        return;
    }
    view->setWindowModality(Qt::ApplicationModal);
    view->show();
    QEventLoop loop;
    while (form.Visible() && view->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void QtUi::ShowModeless(Form& form) {
    if (QWidget* view = ViewOf(form)) {
        view->show();
        view->raise();
    }
}

void QtUi::SetMousePointer(MousePointer pointer) {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (pointer == MousePointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer == MousePointer::Hand) {
        // A hand icon that cannot be loaded leaves the system's pointing hand.
        QPixmap hand(Text(handCursorFile_));
        QApplication::setOverrideCursor(hand.isNull() ? QCursor(Qt::PointingHandCursor)
                                                      : QCursor(hand, 8, 2));
    }
}

void QtUi::DoEvents() {
    // Waiting loops call this over and over: wait a moment for events instead of spinning a core.
    QApplication::processEvents(QEventLoop::AllEvents, 1);
    QEventLoop idle;
    QTimer::singleShot(1, &idle, &QEventLoop::quit);
    idle.exec();
}

void QtUi::Beep() {
    QApplication::beep();
}

void QtUi::ShowNotice(const std::string& text, const std::string& title) {
    // A plain window rather than a modeless message box: a modal box opened while a modeless one is up is
    // left unpainted on X. The start-up and a race go on while the notice waits for its OK.
    auto* notice = new QWidget(nullptr, Qt::Window);
    notice->setObjectName("notice");
    notice->setWindowTitle(Text(title));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* icon = new QLabel(notice);
    icon->setPixmap(notice->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
    auto* message = new QLabel(Text(text), notice);
    auto* ok = new QPushButton(QStringLiteral("OK"), notice);
    QObject::connect(ok, &QPushButton::clicked, notice, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(notice);
    layout->addLayout(row);
    layout->addLayout(buttons);
    notice->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        notice->move(screen->availableGeometry().center() - notice->rect().center());
    notice->show();
}

namespace {

// "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat" -> "Text Files(*.txt)", "Dat Files(*.dat)", and
// "Reports|*.txt" -> "Reports (*.txt)". A description that already ends in its patterns shows them once:
// the dialog takes the patterns from the last parentheses.
QStringList NameFiltersOf(const std::string& filter) {
    const QStringList parts = Text(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = parts[i].trimmed();
        const QString named = QLatin1Char('(') + patterns + QLatin1Char(')');
        if (description.endsWith(named))
            filters << description;
        else
            filters << description + QLatin1Char(' ') + named;
    }
    return filters;
}

QString PathOf(const std::string& path) {
    QString converted = Text(path);
    converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return converted;
}

} // namespace

namespace {

// A file dialog that takes a pattern typed into its name box as the operator's own system does: a name
// holding * or ? that names no file lists the files it matches, in the folder the name gives, and the dialog
// stays open. Reports are saved without an extension, so "*" is how the operator finds them by looking; a
// plain file dialog would look for a file named "*" and say it is not found.
class PatternFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        if (!ListMatches())
            QFileDialog::accept();
    }

private:
    bool ListMatches() {
        const QStringList typed = selectedFiles();
        if (typed.size() != 1)
            return false;
        const QFileInfo name(typed.first());
        const QString pattern = name.fileName();
        if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
            return false;
        if (name.exists())
            return false; // this file system allows such a name: that file is the choice
        // The list's own model: the filter list keeps its entries, and choosing one lists by it again.
        auto* model = findChild<QFileSystemModel*>();
        if (!model)
            return false;
        if (QFileInfo(name.path()).isDir() && QDir(name.path()) != directory())
            setDirectory(name.path());
        model->setNameFilters({pattern});
        return true;
    }
};

bool RunFileDialog(const CommonDialog& dialog, std::string& chosen, bool save) {
    PatternFileDialog box(OwnerWindow(), Text(dialog.DialogTitle), PathOf(dialog.InitDir));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(dialog.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    // Always this dialog: a desktop's own file dialog would not list the files a typed pattern matches.
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = NameFiltersOf(dialog.Filter);
    if (!filters.isEmpty())
        box.setNameFilters(filters);
    if (!dialog.FileName.empty())
        box.selectFile(PathOf(dialog.FileName));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    chosen = Bytes(box.selectedFiles().first());
    return true;
}
} // namespace

bool QtUi::ShowOpenDialog(const CommonDialog& dialog, std::string& chosen) {
    return RunFileDialog(dialog, chosen, false);
}

bool QtUi::ShowSaveDialog(const CommonDialog& dialog, std::string& chosen) {
    return RunFileDialog(dialog, chosen, true);
}

bool QtUi::ShowColorDialog(const CommonDialog& dialog, int32_t& chosen) {
    // Colours are 0x00BBGGRR.
    const QColor initial(dialog.Color & 0xFF, (dialog.Color >> 8) & 0xFF, (dialog.Color >> 16) & 0xFF);
    QColorDialog box(initial, OwnerWindow());
    if (box.exec() != QDialog::Accepted)
        return false;
    const QColor c = box.selectedColor();
    if (!c.isValid())
        return false;
    chosen = static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    return true;
}

} // namespace qv
