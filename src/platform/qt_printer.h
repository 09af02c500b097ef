// The printer on Qt PrintSupport: the system's default printer, pages composed in character columns.
#pragma once

#include "core/interfaces.h"

#include <QString>

#include <memory>
#include <vector>

class QFontMetricsF;
class QPrinter;

namespace qv {

// A document is kept as it is given and laid out at EndDoc, when the page is known: columns and lines are
// measured in the printer's default font at the printer's resolution, pages continued when a line would run
// past the page. The paper is the default printer's own, its printable area the printer's. Where the
// document's widest line would run past that area, the font is condensed (its height, the point size,
// stays) just enough for the line to fit. The job is handed to the print system at EndDoc, which returns
// once the job is queued: nothing waits for the paper.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    void SetOrientation(PageOrientation orientation) override;
    void SetFontSize(double points) override;
    void PrintAt(int column, const std::string& text) override;
    void PrintFitting(int column, const std::string& text, int next) override;
    void EndLine() override;
    void EndDoc() override;
    void KillDoc() override;

private:
    // One call of the document, in order: a font size, a text at a column (cut to fit before column `next`
    // when that is given), or a line end.
    struct Step {
        enum Kind { FontSize, Text, LineEnd } kind;
        double points = 0;
        int column = 0;
        QString text;
        int next = 0;
    };
    struct Item {
        int page;
        double x, baseline, points;
        QString text;
    };
    // The printer of the open document; the first operation of a document finds the default printer.
    QPrinter& Document();
    // The right edge of the widest text of the document in device pixels, in the font condensed to
    // `stretch` percent.
    double Widest(int stretch) const;
    // The condensing, in percent, that fits the document into `width` device pixels (100: none needed).
    int FittingStretch(double width) const;
    std::vector<Item> Layout(int stretch) const;
    // What of a text step is printed, measured in the font it is printed in.
    static QString Shown(const Step& step, const QFontMetricsF& metrics);
    void Reset();

    std::unique_ptr<QPrinter> printer_;
    std::vector<Step> steps_;
};

} // namespace qv
