/*
 * Reads the local time of day, a steady millisecond count and uniform random numbers from the
 * standard library.
 */
#include "platform/system.h"

#include <chrono>
#include <ctime>

namespace qv {

DateTime SystemClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Counts from an arbitrary start, so only differences between two calls mean anything.
int64_t SystemClock::MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void StdRandom::Randomize() {
    engine_.seed(static_cast<unsigned>(std::random_device{}()));
}

double StdRandom::Next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

} // namespace qv
