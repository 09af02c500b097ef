// The help file's table of contents: where the compiled file names its contents file, and that file's
// entries.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct HelpContentsEntry {
    std::string Name;  // the caption shown in the contents
    std::string Local; // the page it opens, a name inside the help file (empty for a heading)
    int Depth = 0;     // 0 for the top level, one more for each list it is nested in
};

// The contents file that a compiled help file's "#SYSTEM" object names; empty when it names none.
std::string ContentsFileOfSystem(const std::string& system);

// The entries of a sitemap (the contents file's HTML lists of "text/sitemap" objects), in order.
std::vector<HelpContentsEntry> ParseSitemap(const std::string& sitemap);

} // namespace qv
