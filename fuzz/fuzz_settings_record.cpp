// Decoding any bytes as a settings record image, and re-encoding what was decoded.
#include "race_control/records.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string image = qv::SettingsImage(qv::SettingsFromImage(bytes));

    // The reader pads missing bytes with zero and cuts strings at the end of the data, so an image made
    // from a decoded record holds every field in full and must come back byte for byte.
    if (qv::SettingsImage(qv::SettingsFromImage(image)) != image)
        __builtin_trap();

    // A string cut at the end of the data is always followed by more fields, which makes the new image
    // longer than the data; so an image no longer than the data was read without any cut and must be
    // the data's own first bytes.
    if (image.size() <= bytes.size() && bytes.compare(0, image.size(), image) != 0)
        __builtin_trap();
    return 0;
}
