/*
 * Shows pages of a compiled help file beside a tree of its contents, with Back and Forward
 * buttons. Pages are addressed by "chm" URLs that carry only the path inside the help file;
 * HelpBrowser reads them from its current file through ReadHelpTopic. Choosing a tree item or a
 * link sets the browser's source, and the browser's sourceChanged signal marks the matching tree
 * item in turn. Open must give the browser its file before any page is looked up.
 */
#include "platform/help_window.h"

#include "platform/chm_help.h"
#include "platform/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

#include <vector>

namespace qv {

namespace {
const char* const kScheme = "chm";
} // namespace

// Drops anything up to "::" and ensures a leading slash, so "help.chm::/intro.htm", "/intro.htm"
// and "intro.htm" all give "chm:/intro.htm".
QUrl HelpTopicUrl(const std::string& topic) {
    std::string page = topic;
    const size_t inside = page.find("::");
    if (inside != std::string::npos)
        page = page.substr(inside + 2);
    if (page.empty() || page[0] != '/')
        page = "/" + page;
    return QUrl(QString::fromLatin1(kScheme) + ":" + Text(page));
}

// The path excludes any "#" part, so a link to a place within a page is checked by its page alone.
// An empty page counts as not held.
bool HelpBrowser::Holds(const QUrl& url) const {
    return url.scheme() == QLatin1String(kScheme) && !ReadHelpTopic(file_, Bytes(url.path())).empty();
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() != QLatin1String(kScheme))
        return QVariant();
    const std::string data = ReadHelpTopic(file_, Bytes(name.path()));
    // Images must stay raw bytes; everything else, such as pages and style sheets, is converted to
    // text.
    if (type == QTextDocument::ImageResource)
        return QByteArray(data.data(), static_cast<int>(data.size()));
    return Text(data);
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("help");
    setWindowTitle("Quorvel690 Help");
    back_ = new QPushButton("Back", this);
    back_->setObjectName("back");
    back_->setShortcut(QKeySequence::Back);
    back_->setEnabled(false);
    forward_ = new QPushButton("Forward", this);
    forward_->setObjectName("forward");
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setEnabled(false);
    contents_ = new QTreeWidget(this);
    contents_->setObjectName("contents");
    contents_->header()->hide();
    browser_ = new HelpBrowser(this);
    browser_->setObjectName("page");
    // Links are followed here only when the help file holds their page, so a broken link leaves the page
    // as it is.
    browser_->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto* split = new QSplitter(this);
    split->addWidget(contents_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 560});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(split, 1);
    resize(760, 520);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    // MarkPage blocks the tree's signals, so marking the new page does not come back through
    // currentItemChanged and set the source again.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { MarkPage(url); });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (browser_->Holds(url))
            browser_->setSource(url);
    });
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A heading carries no URL and a cleared selection has no item; both give an invalid URL
        // and leave the page alone.
        const QUrl url = item ? item->data(0, Qt::UserRole).toUrl() : QUrl();
        if (url.isValid() && browser_->Holds(url))
            browser_->setSource(url);
    });
}

void HelpWindow::SetOwner(QWidget* owner) {
    // Position and size are taken first because setParent with window flags may reset the window.
    // It also hides it, so the caller must call show() afterwards, as ShowTopic does. Qt::Window
    // keeps it a separate window even with a parent.
    const QPoint at = pos();
    const QSize size = this->size();
    setParent(owner, Qt::Window);
    move(at);
    resize(size);
}

void HelpWindow::Open(const std::string& helpFile, const std::string& topic) {
    const bool newFile = helpFile != file_;
    if (newFile) {
        file_ = helpFile;
        browser_->SetFile(helpFile);
        FillContents();
    }
    const QUrl url = HelpTopicUrl(topic);
    // URLs do not name the help file, so the same topic in two files has one URL. Setting it again
    // would keep the old file's text; reload reads the page anew.
    if (newFile && browser_->source() == url)
        browser_->reload();
    else
        browser_->setSource(url);
    // Earlier history would look up the previous file's pages in the new one.
    if (newFile)
        browser_->clearHistory();
}

void HelpWindow::FillContents() {
    const QSignalBlocker quiet(contents_);
    contents_->clear();
    const std::vector<HelpContentsEntry> entries = ReadHelpContents(file_);
    std::vector<QTreeWidgetItem*> parents; // the latest item of each depth
    for (const HelpContentsEntry& entry : entries) {
        // A depth that skips a level is brought down to the deepest possible parent: after a depth
        // 0 entry, an entry of depth 2 is placed at depth 1. For depths 0, 1, 1 the resize drops
        // the second item before the third is added, making them siblings.
        const size_t depth = std::min(static_cast<size_t>(entry.Depth), parents.size());
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, Text(entry.Name));
        if (!entry.Local.empty())
            item->setData(0, Qt::UserRole, HelpTopicUrl(entry.Local));
        parents.push_back(item);
    }
    contents_->expandAll();
    contents_->setVisible(!entries.empty());
    // The rebuilt tree has lost its current item, so the page still shown is marked again.
    MarkPage(browser_->source());
}

void HelpWindow::MarkPage(const QUrl& url) {
    const QSignalBlocker quiet(contents_);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        const QUrl page = (*it)->data(0, Qt::UserRole).toUrl();
        // The first item in tree order with this path is marked; letter case and any "#" part are
        // ignored. A page with no item clears the mark.
        if (page.isValid() && page.path().compare(url.path(), Qt::CaseInsensitive) == 0) {
            contents_->setCurrentItem(*it);
            return;
        }
    }
    contents_->setCurrentItem(nullptr);
}

} // namespace qv
