// The comma-separated field reader over any bytes, with a mix of field kinds chosen by the first byte.
#include "common/errors.h"
#include "common/text_files.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Two bits per read, repeating every four reads, so the fuzzer can steer which reader meets which
    // field (a number read of a quoted text, a boolean read of an empty field, ...).
    const unsigned pattern = data[0];
    qv::FieldReader in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        for (unsigned i = 0; !in.AtEnd(); ++i) {
            switch ((pattern >> ((i % 4) * 2)) & 3u) {
            case 0:
                in.ReadString();
                break;
            case 1:
                in.ReadNumber();
                break;
            case 2:
                in.ReadInt16();
                break;
            default: {
                const int16_t b = in.ReadBoolean();
                if (b != -1 && b != 0)
                    __builtin_trap();
                break;
            }
            }
        }
    } catch (const qv::EngineError&) {
        // Type mismatches and overflows are how the reader reports bad fields; the loop ends there.
    }
    return 0;
}
