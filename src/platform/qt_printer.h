// The printer on Qt PrintSupport: the system's default printer, pages composed in character columns.
#pragma once

#include "core/interfaces.h"

#include <QString>

#include <memory>
#include <vector>

class QPrinter;

namespace qv {

// A document is laid out as it is printed (columns and lines measured in the printer's default font at
// the printer's resolution, pages continued when a line would run past the page) and handed to the print
// system at EndDoc, which returns once the job is queued: nothing waits for the paper.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    void SetOrientation(PageOrientation orientation) override;
    void SetFontSize(double points) override;
    void PrintAt(int column, const std::string& text) override;
    void EndLine() override;
    void EndDoc() override;
    void KillDoc() override;

private:
    struct Item {
        int page;
        double x, baseline, points;
        QString text;
    };
    // The printer of the open document; the first operation of a document finds the default printer.
    QPrinter& Document();
    void NextLine();
    void Reset();

    std::unique_ptr<QPrinter> printer_;
    std::vector<Item> items_;
    double points_ = 10;
    int page_ = 0;
    double top_ = 0; // of the current line, in device pixels from the top of the printable area
    double x_ = 0;   // the print position on the current line
};

} // namespace qv
