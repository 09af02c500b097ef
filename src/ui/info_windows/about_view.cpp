/*
 * Shows the about form's logo, version and texts in one column above an OK button. The constructor
 * builds the widgets, Refresh copies the form's current values into them, and the button hands its
 * click to the form.
 */
#include "ui/info_windows/about_view.h"

#include "info_windows/about_form.h"

#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

AboutView::AboutView(frmKv40About& form, QWidget* parent) : FormDialog(form, parent), about_(form) {
    auto* layout = new QVBoxLayout(this);
    logo_ = new QLabel(this);
    version_ = new QLabel(this);
    notes_ = new QLabel(this);
    notes_->setWordWrap(true);
    layout->addWidget(logo_);
    layout->addWidget(version_);
    layout->addWidget(notes_);
    auto* ok = new QPushButton(Text(form.cmdOk.Caption), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { about_.cmdOk_Click(); });
    // Comes last, once the labels that Refresh fills exist.
    FormChanged();
}

void AboutView::Refresh() {
    // An empty picture path clears the logo.
    logo_->setPixmap(
        about_.picLogo.Picture.empty() ? QPixmap() : QPixmap(Text(about_.picLogo.Picture)));
    version_->setText(Text(about_.lblVersion.Caption));
    notes_->setText(Text(about_.lblDescription.Caption + "\n" + about_.Label1.Caption + "\n" +
                         about_.Label2.Caption + "\n" + about_.lblDisclaimer.Caption));
}

} // namespace qv
