#include "platform/qt_ui.h"

#include "core/common_dialog.h"
#include "core/form.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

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

} // namespace

MsgResult QtUi::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    QMessageBox box(IconOf(icon), QString::fromLatin1(title.c_str()), QString::fromLatin1(text.c_str()),
                    ButtonsOf(buttons), QApplication::activeWindow());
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
        QPixmap hand(QString::fromStdString(handCursorFile_));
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
    // Modeless: the start-up and a race go on while the box waits for its OK.
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromLatin1(title.c_str()),
                                QString::fromLatin1(text.c_str()), QMessageBox::Ok);
    box->setObjectName("notice");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

namespace {

// "Text Files(*.txt)|*.txt|Dat Files(*.dat)|*.dat" -> "Text Files(*.txt) (*.txt)", "Dat Files(*.dat)
// (*.dat)".
QStringList NameFiltersOf(const std::string& filter) {
    const QStringList parts = QString::fromLatin1(filter.c_str()).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QString PathOf(const std::string& path) {
    QString converted = QFile::decodeName(QByteArray::fromStdString(path));
    converted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return converted;
}

} // namespace

namespace {
bool RunFileDialog(const CommonDialog& dialog, std::string& chosen, bool save) {
    QFileDialog box(QApplication::activeWindow(), QString::fromLatin1(dialog.DialogTitle.c_str()),
                    PathOf(dialog.InitDir));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(dialog.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    const QStringList filters = NameFiltersOf(dialog.Filter);
    if (!filters.isEmpty())
        box.setNameFilters(filters);
    if (!dialog.FileName.empty())
        box.selectFile(PathOf(dialog.FileName));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    chosen = QFile::encodeName(box.selectedFiles().first()).toStdString();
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
    QColorDialog box(initial, QApplication::activeWindow());
    if (box.exec() != QDialog::Accepted)
        return false;
    const QColor c = box.selectedColor();
    if (!c.isValid())
        return false;
    chosen = static_cast<int32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    return true;
}

} // namespace qv
