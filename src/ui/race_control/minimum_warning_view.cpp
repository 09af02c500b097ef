#include "ui/race_control/minimum_warning_view.h"

#include "race_control/minimum_warning_form.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

MinimumWarningView::MinimumWarningView(frmMinimumWarning& form, QWidget* parent)
    : FormDialog(form, parent), warning_(form) {
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setMinimumWidth(320);
    layout->addWidget(text_);
    auto* ok = new QPushButton(qv::Text(form.cmdOK.Caption), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { warning_.cmdOk_Click(); });
    setModal(false);
    FormChanged();
}

void MinimumWarningView::Refresh() {
    const QString text = qv::Text(warning_.txtWarning.Text);
    if (text_->text() == text)
        return;
    text_->setText(text);
    // A label leaves a line its font's ascent and descent; marks above capitals (Å, Ć) and some descenders
    // reach further, and the label would cut them off the first and the last line. It gets that much more
    // room above and below.
    const QFontMetrics metrics(text_->font());
    const QRect ink = metrics.tightBoundingRect(text);
    const int above = std::max(0, -ink.top() - metrics.ascent());
    const int below = std::max(0, ink.bottom() + 1 - metrics.descent());
    text_->setContentsMargins(0, above, 0, below);
    // The window keeps the size it had for the text before; a longer name wraps the warning onto more lines
    // than that left room for. The window takes the size the new text needs, its height for its width.
    adjustSize();
}

} // namespace qv
