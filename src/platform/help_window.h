// The help window: the help file's contents beside its pages, with Back and Forward through the pages seen.
#pragma once

#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>

#include <string>

namespace qv {

// Shows pages read out of the compiled help file; addresses are "chm:/page.htm".
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;
    void SetFile(const std::string& helpFile) { file_ = helpFile; }
    // True when the help file holds the page the address names.
    bool Holds(const QUrl& url) const;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::string file_;
};

// The address of a topic of the help file; contents entries may name it with the file in front
// ("ms-its:Quorvel_Help.chm::/racing.htm").
QUrl HelpTopicUrl(const std::string& topic);

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner);
    // Makes the window belong to another window (or none), keeping its place on the screen.
    void SetOwner(QWidget* owner);
    // Shows the topic of the help file; a new file brings its contents and starts a new history.
    void Open(const std::string& helpFile, const std::string& topic);

    HelpBrowser* Browser() const { return browser_; }
    QTreeWidget* Contents() const { return contents_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* ForwardButton() const { return forward_; }

private:
    void FillContents();
    void MarkPage(const QUrl& url);

    std::string file_;
    HelpBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

} // namespace qv
