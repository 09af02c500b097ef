#include "platform/chm_help.h"

#include "common/paths.h"

#include <QMessageBox>
#include <QUrl>

#include <chm_lib.h>

#include <vector>

namespace qv {

std::string ReadHelpTopic(const std::string& helpFile, const std::string& topic) {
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

void ChmHelpViewer::ShowTopic(const std::string& helpFile, const std::string& topic) {
    const std::string path = ResolvePath(helpFile);
    std::string page = ReadHelpTopic(path, topic);
    if (page.empty()) {
        QMessageBox::warning(
            nullptr, "Help",
            QString("The help file could not be opened:\n%1").arg(QString::fromStdString(path)));
        return;
    }
    if (!browser_) {
        browser_ = std::make_unique<QTextBrowser>();
        browser_->resize(720, 560);
        // Links between pages of the help file open inside it.
        browser_->setOpenLinks(false);
        QObject::connect(browser_.get(), &QTextBrowser::anchorClicked, [this](const QUrl& url) {
            std::string linked = ReadHelpTopic(file_, url.path().toStdString());
            if (!linked.empty())
                browser_->setHtml(QString::fromLatin1(linked.c_str(), static_cast<int>(linked.size())));
        });
    }
    file_ = path;
    browser_->setWindowTitle("Quorvel690 Help");
    browser_->setHtml(QString::fromLatin1(page.c_str(), static_cast<int>(page.size())));
    browser_->show();
    browser_->raise();
}

} // namespace qv
