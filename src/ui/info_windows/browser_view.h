// The browser window: the web view, the address box, the toolbar and the status bar.
#pragma once

#include "info_windows/web_view.h"
#include "ui/common/form_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>

#include <string>

class QWebEngineView;

namespace qv {

class frmKv40Browser;

class BrowserView : public FormDialog, public WebView {
    Q_OBJECT

public:
    // Addresses that name a file are taken from the program folder.
    BrowserView(frmKv40Browser& form, const std::string& programFolder, QWidget* parent = nullptr);

    // The form's web view. A closed window drops its web view, as the window's control goes with it; the
    // next page opens a new one.
    void Navigate(const std::string& address) override;
    std::string LocationName() override;
    bool Busy() override;

    void FormHidden() override;

    QComboBox* Address() const { return address_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QLabel* StatusPanel() const { return status_; }
    QWebEngineView* Web() const { return web_; }

protected:
    void Refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWebEngineView& MakeWebView();
    frmKv40Browser& browser_;
    QString folder_;
    QToolBar* toolBar_ = nullptr;
    QComboBox* address_ = nullptr;
    QWidget* page_ = nullptr;
    QLabel* status_ = nullptr;
    QWebEngineView* web_ = nullptr;
    bool busy_ = false;
};

} // namespace qv
