// What a test finds in a file: its whole bytes, read without the program's file layer.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace qv::test {

// The file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace qv::test
