// The failure type of the engine: a numbered error with the description a message box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Error numbers follow the classic runtime's numbering, so descriptions read as operators know them.
enum ErrorNumber : int {
    errOverflow = 6,
    errSubscriptOutOfRange = 9,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errBadFileName = 64,
    errPermissionDenied = 70,
    errPathNotFound = 76,
    errInvalidPropertyValue = 380,
    errDeviceUnavailable = 68,
    errInvalidPicture = 481,
    errPrinterError = 482,
    errPrinterInfo = 484,      // no printer set up, or it cannot be asked
    errCancelSelected = 32755, // a dialog that reports a cancel as an error
};

class EngineError : public std::runtime_error {
public:
    EngineError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    explicit EngineError(int number);
    int Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    int number_;
};

// The standard description of an error number ("Overflow", "File not found", ...).
std::string ErrorDescription(int number);

// Runs one step of a procedure that passes over a failing statement and goes on with the next one
// (start-up, the lap counter, the caption update, the finish check's flag steps).
template <typename Step> void SkipOnError(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace qv
