#include "ui/info_windows/browser_view.h"

#include "info_windows/browser_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <map>

namespace qv {

namespace {
constexpr int kTwipsPerPixel = 15;

// The pictures of the image list, by key.
QIcon IconOf(const QStyle& style, const std::string& key) {
    static const std::map<std::string, QStyle::StandardPixmap> pictures = {
        {"Back", QStyle::SP_ArrowBack},   {"Forward", QStyle::SP_ArrowForward},
        {"Stop", QStyle::SP_BrowserStop}, {"Refresh", QStyle::SP_BrowserReload},
        {"Home", QStyle::SP_DirHomeIcon}, {"Search", QStyle::SP_FileDialogContentsView},
    };
    auto found = pictures.find(key);
    return found == pictures.end() ? QIcon() : style.standardIcon(found->second);
}
} // namespace

BrowserView::BrowserView(frmKv40Browser& form, const std::string& programFolder, QWidget* parent)
    : FormDialog(form, parent), browser_(form), folder_(Text(programFolder)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar's buttons have no action.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("tbToolBar");
    for (const ToolButton& button : form.tbToolBar) {
        QAction* action = toolBar_->addAction(IconOf(*style(), button.Image), Text(button.Key));
        action->setObjectName(Text(button.Key));
    }
    layout->addWidget(toolBar_);

    address_ = new QComboBox(this);
    address_->setObjectName("cboAddress");
    address_->setEditable(true);
    // The list holds what the form puts there, never the typed addresses.
    address_->setInsertPolicy(QComboBox::NoInsert);
    // Keys from the keyboard reach the box, which hands them to its line edit directly, past any filter
    // there; keys sent to the line edit come up to the box when the edit leaves them (as it leaves Enter).
    address_->installEventFilter(this);
    connect(address_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { browser_.cboAddress.Text = Bytes(text); });
    connect(address_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        browser_.cboAddress.Text = Bytes(address_->itemText(index));
        browser_.cboAddress_Click();
    });
    layout->addWidget(address_);

    // The page area: the web view stands in it at the size the form gives it.
    page_ = new QWidget(this);
    page_->setObjectName("pageArea");
    page_->installEventFilter(this);
    page_->setMinimumSize(200, 100);
    layout->addWidget(page_, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(statusBar);
    status_->setObjectName("StatusBar1Panel1");
    statusBar->addWidget(status_, 1);
    layout->addWidget(statusBar);

    // The window opens at its design size, the page area as large as the form's.
    resize(form.ScaleWidth / kTwipsPerPixel,
           form.ScaleHeight / kTwipsPerPixel + toolBar_->sizeHint().height() + address_->sizeHint().height() +
               statusBar->sizeHint().height());
    setSizeGripEnabled(true);
    FormChanged();
}

QWebEngineView& BrowserView::MakeWebView() {
    if (web_)
        return *web_;
    web_ = new QWebEngineView(page_);
    web_->setObjectName("brwWebBrowser");
    connect(web_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
    connect(web_, &QWebEngineView::loadFinished, this, [this](bool) {
        busy_ = false;
        browser_.brwWebBrowser_StatusTextChange("Done");
        browser_.brwWebBrowser_DownloadComplete();
    });
    connect(web_->page(), &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { browser_.brwWebBrowser_StatusTextChange(Bytes(url)); });
    web_->setGeometry(0, 0, browser_.brwWebBrowserWidth / kTwipsPerPixel,
                      browser_.brwWebBrowserHeight / kTwipsPerPixel);
    web_->show();
    return *web_;
}

void BrowserView::Navigate(const std::string& address) {
    // An address as a user types it: a web address, or a file, taken from the program folder when relative.
    const QUrl url = QUrl::fromUserInput(Text(address), folder_);
    // Nothing loads for an address that is no address: the window does not wait for it.
    if (!url.isValid() || url.isEmpty())
        return;
    busy_ = true;
    MakeWebView().load(url);
}

std::string BrowserView::LocationName() {
    return web_ ? Bytes(web_->title()) : std::string();
}

bool BrowserView::Busy() {
    return busy_;
}

void BrowserView::FormHidden() {
    FormDialog::FormHidden();
    if (web_) {
        web_->disconnect(this);
        web_->page()->disconnect(this);
        web_->deleteLater();
        web_ = nullptr;
    }
    busy_ = false;
}

bool BrowserView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize && browser_.Loaded()) {
        browser_.ScaleWidth = page_->width() * kTwipsPerPixel;
        browser_.ScaleHeight = page_->height() * kTwipsPerPixel;
        browser_.Form_Resize();
    } else if (watched == address_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString typed = key->text();
        if (enter || (typed.size() == 1 && typed[0].unicode() < 256)) {
            // The box may show more than was typed (its inline completion from the list): Enter goes to
            // what it shows.
            if (enter)
                browser_.cboAddress.Text = Bytes(address_->currentText());
            int16_t keyAscii = enter ? 13 : static_cast<int16_t>(typed[0].unicode());
            browser_.cboAddress_KeyPress(keyAscii);
            // Enter is the form's; every other key edits the text.
            return enter;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

void BrowserView::Refresh() {
    QStringList items;
    for (const std::string& item : browser_.cboAddress.List)
        items << Text(item);
    QStringList shown;
    for (int i = 0; i < address_->count(); ++i)
        shown << address_->itemText(i);
    if (shown != items) {
        address_->clear();
        address_->addItems(items);
    }
    if (address_->currentText() != Text(browser_.cboAddress.Text))
        address_->setEditText(Text(browser_.cboAddress.Text));
    for (const ToolButton& button : browser_.tbToolBar) {
        if (QAction* action = toolBar_->findChild<QAction*>(Text(button.Key)))
            action->setToolTip(Text(button.ToolTipText));
    }
    status_->setText(Text(browser_.StatusBar1Panel1));
    if (web_)
        web_->setGeometry(0, 0, browser_.brwWebBrowserWidth / kTwipsPerPixel,
                          browser_.brwWebBrowserHeight / kTwipsPerPixel);
}

} // namespace qv
