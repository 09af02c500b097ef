// The help file's contents readers over any bytes: the "#SYSTEM" entries and the sitemap of the contents file.
#include "platform/help_contents.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string contents = qv::ContentsFileOfSystem(bytes);
    if (contents.size() > bytes.size())
        __builtin_trap();
    for (const qv::HelpContentsEntry& entry : qv::ParseSitemap(bytes)) {
        if (entry.Depth < 0 || entry.Name.empty())
            __builtin_trap();
    }
    return 0;
}
