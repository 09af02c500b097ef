#include "platform/qt_printer.h"
#include "platform/qt_text.h"

#include "common/errors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBoundaryFinder>

#include <cups/cups.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv {

namespace {

// Below this the condensed text is hard to read: a line that needs more is cut by the paper's edge instead.
constexpr int kNarrowestStretch = 50;

// The printer's default font (no face is ever chosen) at a size, condensed to `stretch` percent.
QFont FontAt(double points, int stretch) {
    QFont font;
    font.setPointSizeF(points);
    if (stretch != 100)
        font.setStretch(stretch);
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
        // Qt keeps the paper of the locale when the printer has it too: the printer's own paper is wanted,
        // with the margins it cannot print in.
        const QPageSize paper = info.defaultPageSize();
        if (paper.isValid()) {
            printer_->setPageSize(paper);
            printer_->setPageMargins(printer_->pageLayout().minimumMargins(), printer_->pageLayout().units());
        }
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
    steps_.push_back(Step{Step::FontSize, points, 0, QString()});
}

void QtPrinter::PrintAt(int column, const std::string& text) {
    Document();
    steps_.push_back(Step{Step::Text, 0, column, Text(text)});
}

void QtPrinter::PrintFitting(int column, const std::string& text, int next) {
    Document();
    steps_.push_back(Step{Step::Text, 0, column, Text(text), std::max(next, 1)});
}

QString QtPrinter::Shown(const Step& step, const QFontMetricsF& metrics) {
    if (step.next == 0)
        return step.text;
    const double room = (step.next - std::max(step.column, 1)) * metrics.averageCharWidth() -
                        metrics.horizontalAdvance(QLatin1Char(' '));
    if (metrics.horizontalAdvance(step.text) <= room)
        return step.text;
    // Whole characters only: an accent stays with its letter, a pair of surrogates together.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, step.text);
    qsizetype fits = 0;
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        if (metrics.horizontalAdvance(step.text.left(at)) > room)
            break;
        fits = at;
    }
    return step.text.left(fits);
}

void QtPrinter::EndLine() {
    Document();
    steps_.push_back(Step{Step::LineEnd, 0, 0, QString()});
}

double QtPrinter::Widest(int stretch) const {
    // A text's right edge does not depend on the line it lands on: measure each once, per font size.
    std::vector<std::pair<double, QFontMetricsF>> fonts;
    auto metrics = [&](double points) -> const QFontMetricsF& {
        for (const auto& f : fonts)
            if (f.first == points)
                return f.second;
        fonts.emplace_back(points, QFontMetricsF(FontAt(points, stretch), printer_.get()));
        return fonts.back().second;
    };
    double points = 10, widest = 0;
    for (const Step& step : steps_) {
        if (step.kind == Step::FontSize)
            points = step.points;
        if (step.kind != Step::Text)
            continue;
        const QFontMetricsF& m = metrics(points);
        widest = std::max(widest, (step.column < 1 ? 0 : step.column - 1) * m.averageCharWidth() +
                                      m.horizontalAdvance(Shown(step, m)));
    }
    return widest;
}

int QtPrinter::FittingStretch(double width) const {
    const double natural = Widest(100);
    if (natural <= width || natural <= 0)
        return 100;
    // Widths shrink about in proportion; the font matched to a stretch may be a narrower face of its own,
    // so the guess is measured and narrowed until it fits.
    int stretch = std::clamp(static_cast<int>(100 * width / natural), kNarrowestStretch, 99);
    while (stretch > kNarrowestStretch && Widest(stretch) > width)
        --stretch;
    return stretch;
}

std::vector<QtPrinter::Item> QtPrinter::Layout(int stretch) const {
    std::vector<Item> items;
    const QPrinter& printer = *printer_;
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    double points = 10;
    int page = 0;
    double top = 0; // of the current line, in device pixels from the top of the printable area
    double x = 0;   // the print position on the current line
    auto lineSpacing = [&] { return QFontMetricsF(FontAt(points, stretch), printer_.get()).lineSpacing(); };
    for (const Step& step : steps_) {
        if (step.kind == Step::FontSize) {
            points = step.points;
            continue;
        }
        if (step.kind == Step::LineEnd) {
            top += lineSpacing();
            x = 0;
            continue;
        }
        const QFontMetricsF metrics(FontAt(points, stretch), printer_.get());
        const double at = (step.column < 1 ? 0 : step.column - 1) * metrics.averageCharWidth();
        // A position that already passed the column (by more than rounding) goes on at the next line.
        if (x > at + 0.5) {
            top += metrics.lineSpacing();
            x = 0;
        }
        if (top > 0 && top + metrics.lineSpacing() > pageHeight) {
            ++page;
            top = 0;
        }
        const QString text = Shown(step, metrics);
        items.push_back(Item{page, at, top + metrics.ascent(), points, text});
        x = at + metrics.horizontalAdvance(text);
    }
    return items;
}

void QtPrinter::EndDoc() {
    QPrinter& printer = Document();
    if (!QueueTakesJobs(printer.printerName())) {
        Reset();
        throw EngineError(errPrinterError);
    }
    const int stretch = FittingStretch(printer.pageLayout().paintRectPixels(printer.resolution()).width());
    const std::vector<Item> items = Layout(stretch);
    QPainter painter;
    bool ok = painter.begin(&printer);
    int page = 0;
    for (const Item& item : items) {
        if (!ok)
            break;
        while (page < item.page) {
            ok = printer.newPage();
            ++page;
        }
        painter.setFont(FontAt(item.points, stretch));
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
    steps_.clear();
}

} // namespace qv
