/*
 * Maps error numbers to the fixed English texts that an EngineError carries when it is created
 * from a number alone. The constructor looks the text up once and hands it to std::runtime_error,
 * so what() and Description() return the same words.
 */
#include "common/errors.h"

namespace qv {

EngineError::EngineError(int number) : std::runtime_error(ErrorDescription(number)), number_(number) {}

// Never fails for an unlisted number: the default case supplies a general text, so an EngineError
// can be built from any int while Number() still tells the exact value. A new ErrorNumber needs
// its own case here, or it shows that general text.
std::string ErrorDescription(int number) {
    switch (number) {
    case errOverflow:
        return "Overflow";
    case errSubscriptOutOfRange:
        return "Subscript out of range";
    case errTypeMismatch:
        return "Type mismatch";
    case errFileNotFound:
        return "File not found";
    case errFileAlreadyOpen:
        return "File already open";
    case errDiskFull:
        return "Disk full";
    case errInputPastEnd:
        return "Input past end of file";
    case errBadFileName:
        return "Bad file name";
    case errDeviceUnavailable:
        return "Device unavailable";
    case errPermissionDenied:
        return "Permission denied";
    case errPathNotFound:
        return "Path not found";
    case errInvalidPropertyValue:
        return "Invalid property value";
    case errInvalidPicture:
        return "Invalid picture";
    case errPrinterError:
        return "Printer error";
    case errPrinterInfo:
        return "Problem getting printer information from the system. Make sure the printer is set up "
               "correctly.";
    case errCancelSelected:
        return "Cancel was selected.";
    default:
        // The classic runtime's text for numbers it has no description of.
        return "Application-defined or object-defined error";
    }
}

} // namespace qv
