// Packed little-endian record images: 16/32-bit integers, singles and strings with a 16-bit length.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

class RecordWriter {
public:
    void Int16(int16_t v);
    void Int32(int32_t v);
    void Single(float v);
    void String(const std::string& s); // 16-bit length, then the 8-bit characters (cut at 65535)
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads a record image. Fields beyond the end of the data read as zero (strings as empty), and a string
// whose length runs past the end is cut at the end: nothing is ever read outside the data. The reader
// keeps a reference to the bytes, so they must outlive it (no temporary).
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}
    int16_t Int16();
    int32_t Int32();
    float Single();
    std::string String();
    size_t Position() const { return pos_; }
    bool Exhausted() const { return pos_ >= bytes_.size(); }

private:
    uint8_t Byte();
    const std::string& bytes_;
    size_t pos_ = 0;
};

} // namespace qv
