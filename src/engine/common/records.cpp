/*
 * Stores fields back to back, low byte first, by shifting, so the image is the same whatever the
 * machine's byte order. Numbers are read back through Byte(), which handles the end of the data
 * for them. Nothing marks a field's type, so reads must repeat the order and types of the writes.
 */
#include "common/records.h"

#include <algorithm>
#include <cstring>

namespace qv {

void RecordWriter::Int16(int16_t v) {
    // Unsigned, so the shift brings in no sign bits: -2 becomes 0xFFFE, stored as FE FF.
    const auto u = static_cast<uint16_t>(v);
    bytes_ += static_cast<char>(u & 0xFF);
    bytes_ += static_cast<char>(u >> 8);
}

void RecordWriter::Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_ += static_cast<char>((u >> shift) & 0xFF);
    }
}

void RecordWriter::Single(float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    Int32(static_cast<int32_t>(u));
}

void RecordWriter::String(const std::string& s) {
    const size_t length = std::min<size_t>(s.size(), 0xFFFF);
    Int16(static_cast<int16_t>(static_cast<uint16_t>(length)));
    bytes_.append(s, 0, length);
}

// Past the data the position still advances, so Position() tells how much the record layout asked for.
uint8_t RecordReader::Byte() {
    const uint8_t b = pos_ < bytes_.size() ? static_cast<uint8_t>(bytes_[pos_]) : 0;
    ++pos_;
    return b;
}

int16_t RecordReader::Int16() {
    // Separate statements fix which byte is read first; within one expression the order would be
    // unspecified.
    const uint16_t low = Byte();
    const uint16_t high = Byte();
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

int32_t RecordReader::Int32() {
    uint32_t u = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        u |= static_cast<uint32_t>(Byte()) << shift;
    }
    return static_cast<int32_t>(u);
}

float RecordReader::Single() {
    const auto u = static_cast<uint32_t>(Int32());
    float v = 0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::string RecordReader::String() {
    const size_t length = static_cast<uint16_t>(Int16());
    // The subtraction is unsigned and would wrap to a huge count once pos_ is past the end, hence
    // the test first.
    const size_t available = pos_ < bytes_.size() ? std::min(length, bytes_.size() - pos_) : 0;
    std::string s = available > 0 ? bytes_.substr(pos_, available) : std::string();
    pos_ += length;
    return s;
}

} // namespace qv
