// The date and time of day and the random source.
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

} // namespace qv
