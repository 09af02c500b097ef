#include "platform/qt_ui.h"

#include "core/form.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>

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
    if (auto* dialog = qobject_cast<QDialog*>(view)) {
        dialog->exec();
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
    else if (pointer == MousePointer::Hand)
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void QtUi::DoEvents() { QApplication::processEvents(); }

} // namespace qv
