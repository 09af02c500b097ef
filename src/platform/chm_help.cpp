#include "platform/chm_help.h"
#include "platform/qt_text.h"

#include "common/paths.h"

#include <QApplication>
#include <QMessageBox>

#include <chm_lib.h>

#include <vector>

namespace qv {

std::string ReadHelpTopic(const std::string& helpFile, const std::string& topic) {
    // Only a regular file is a help file: a named pipe would hold the reader until a writer came.
    if (FileLength(helpFile) < 0)
        return std::string();
    chmFile* file = chm_open(helpFile.c_str());
    if (!file)
        return std::string();
    std::string page;
    chmUnitInfo unit{};
    std::string object = topic.empty() || topic[0] != '/' ? "/" + topic : topic;
    if (chm_resolve_object(file, object.c_str(), &unit) == CHM_RESOLVE_SUCCESS && unit.length > 0 &&
        unit.length < (64u << 20)) {
        std::vector<unsigned char> buffer(static_cast<size_t>(unit.length));
        LONGINT64 got =
            chm_retrieve_object(file, &unit, buffer.data(), 0, static_cast<LONGINT64>(unit.length));
        if (got > 0)
            page.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got));
    }
    chm_close(file);
    return page;
}

std::vector<HelpContentsEntry> ReadHelpContents(const std::string& helpFile) {
    const std::string contents = ContentsFileOfSystem(ReadHelpTopic(helpFile, "#SYSTEM"));
    if (contents.empty())
        return {};
    return ParseSitemap(ReadHelpTopic(helpFile, contents));
}

ChmHelpViewer::~ChmHelpViewer() {
    delete window_.data();
}

void ChmHelpViewer::ShowTopic(const std::string& helpFile, const std::string& topic) {
    const std::string path = ResolvePath(helpFile);
    if (ReadHelpTopic(path, topic).empty()) {
        QMessageBox::warning(QApplication::activeModalWidget(), "Help",
                             QString("The help file could not be opened:\n%1").arg(Text(path)));
        return;
    }
    // A window shown while an application-modal dialog is up takes no input unless it belongs to that
    // dialog; outside a dialog it is a window of its own again.
    QWidget* owner = QApplication::activeModalWidget();
    if (!window_)
        window_ = new HelpWindow(owner);
    else if (window_->parentWidget() != owner)
        window_->SetOwner(owner);
    window_->Open(path, topic);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace qv
