#include "platform/qt_printer.h"
#include "platform/qt_text.h"

#include "common/errors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cstring>

namespace qv {

namespace {

// The printer's default font (no face is ever chosen) at a size.
QFont FontAt(double points) {
    QFont font;
    font.setPointSizeF(points);
    return font;
}

// Whether the queue takes a job now. Qt hands the job over without asking, and neither a stopped queue
// (which would hold the job without a word) nor one that refuses jobs (which would drop it) is reported.
bool QueueTakesJobs(const QString& name) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, Bytes(name).c_str(), nullptr);
    if (dest == nullptr)
        return false;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool takes = !(accepting != nullptr && std::strcmp(accepting, "false") == 0) &&
                       !(state != nullptr && std::strcmp(state, "5") == 0); // 5: stopped
    cupsFreeDests(1, dest);
    return takes;
}

} // namespace

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::Document() {
    if (!printer_) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw EngineError(errPrinterInfo);
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer_->setDocName(QStringLiteral("Quorvel690"));
    }
    return *printer_;
}

void QtPrinter::SetOrientation(PageOrientation orientation) {
    Document().setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void QtPrinter::SetFontSize(double points) {
    Document();
    if (points <= 0)
        throw EngineError(errInvalidPropertyValue);
    points_ = points;
}

void QtPrinter::PrintAt(int column, const std::string& text) {
    QPrinter& printer = Document();
    const QFontMetricsF metrics(FontAt(points_), &printer);
    const double x = (column < 1 ? 0 : column - 1) * metrics.averageCharWidth();
    // A position that already passed the column (by more than rounding) goes on at the next line.
    if (x_ > x + 0.5)
        NextLine();
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    if (top_ > 0 && top_ + metrics.lineSpacing() > pageHeight) {
        ++page_;
        top_ = 0;
    }
    const QString line = Text(text);
    items_.push_back(Item{page_, x, top_ + metrics.ascent(), points_, line});
    x_ = x + metrics.horizontalAdvance(line);
}

void QtPrinter::EndLine() {
    Document();
    NextLine();
}

void QtPrinter::NextLine() {
    top_ += QFontMetricsF(FontAt(points_), printer_.get()).lineSpacing();
    x_ = 0;
}

void QtPrinter::EndDoc() {
    QPrinter& printer = Document();
    if (!QueueTakesJobs(printer.printerName())) {
        Reset();
        throw EngineError(errPrinterError);
    }
    QPainter painter;
    bool ok = painter.begin(&printer);
    int page = 0;
    for (const Item& item : items_) {
        if (!ok)
            break;
        while (page < item.page) {
            ok = printer.newPage();
            ++page;
        }
        painter.setFont(FontAt(item.points));
        painter.drawText(QPointF(item.x, item.baseline), item.text);
    }
    if (painter.isActive())
        ok = painter.end() && ok;
    Reset();
    if (!ok)
        throw EngineError(errPrinterError);
}

void QtPrinter::KillDoc() {
    Reset();
}

void QtPrinter::Reset() {
    printer_.reset();
    items_.clear();
    points_ = 10;
    page_ = 0;
    top_ = 0;
    x_ = 0;
}

} // namespace qv
