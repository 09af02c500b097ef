// The date and time, the random source, and a printer stand-in for a program without printing.
#pragma once

#include "core/interfaces.h"

#include <random>

namespace qv {

class SystemClock : public Clock {
public:
    DateTime Now() override;
    int64_t MonotonicMs() override;
};

class StdRandom : public Random {
public:
    void Randomize() override;
    double Next() override;

private:
    std::mt19937 engine_{12345};
};

// The program prints nothing: a document ends in the printer failure its callers report.
class NoPrinter : public Printer {
public:
    void SetLandscape() override {}
    void SetFontSize(double) override {}
    void PrintLine(const std::vector<PrintCell>&) override {}
    void EndDoc() override;
};

} // namespace qv
