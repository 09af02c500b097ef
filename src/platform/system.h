// The date and time, the random source, and the printer until its adapter exists.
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

// Until the printer adapter exists printing fails with a message.
class NoPrinter : public Printer {
public:
    void SetLandscape() override {}
    void SetFontSize(double) override {}
    void PrintLine(const std::vector<PrintCell>&) override {}
    void EndDoc() override;
};

} // namespace qv
