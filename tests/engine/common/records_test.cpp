/*
 * Pins down a byte format for small records by writing fields, comparing the raw bytes and reading
 * them back. A writer collects fields in call order into one string, and a reader walks such a
 * string from the front. Nothing in the bytes marks a field's type, so the reads must come in the
 * same order as the writes. The later tests cut records short and fix what the reader then gives:
 * zero bytes for missing number bytes and shortened strings, not an error.
 */
#include "common/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace qv {
namespace {

// Each value is narrowed to one char, so 0xFE can be written as a plain int. Appending char by
// char also keeps zero bytes, which a C string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s += static_cast<char>(v);
    }
    return s;
}

// The sign needs no special form: -2 is 0xFFFE and so goes out as FE FF. A string is a 16-bit
// length, low byte first, then its characters without a terminator, so "ab" takes four bytes.
TEST(CommonRecord, WriterLaysOutLittleEndianFields) {
    const struct {
        const char* name;
        void (*write)(RecordWriter&);
        std::string bytes;
    } cases[] = {
        {"int16 -2", [](RecordWriter& w) { w.Int16(-2); }, Bytes({0xFE, 0xFF})},
        {"int16 0x1234", [](RecordWriter& w) { w.Int16(0x1234); }, Bytes({0x34, 0x12})},
        {"int32", [](RecordWriter& w) { w.Int32(0x01020304); }, Bytes({0x04, 0x03, 0x02, 0x01})},
        {"int32 min", [](RecordWriter& w) { w.Int32(std::numeric_limits<int32_t>::min()); },
         Bytes({0, 0, 0, 0x80})},
        {"single 1", [](RecordWriter& w) { w.Single(1.0f); }, Bytes({0x00, 0x00, 0x80, 0x3F})},
        {"single -2.5", [](RecordWriter& w) { w.Single(-2.5f); }, Bytes({0x00, 0x00, 0x20, 0xC0})},
        {"string", [](RecordWriter& w) { w.String("ab"); }, Bytes({0x02, 0x00, 'a', 'b'})},
        {"empty string", [](RecordWriter& w) { w.String(""); }, Bytes({0x00, 0x00})},
        {"fields in order", [](RecordWriter& w) { w.String("x"), w.Int16(1); }, Bytes({1, 0, 'x', 1, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.Bytes(), c.bytes);
    }
}

TEST(CommonRecord, LongStringsAreCutAt65535) {
    RecordWriter writer;
    // The length field has 16 bits, so 65535 is the longest string it can state. Of the 70000
    // characters the last 4465 are dropped, and length and text must be cut together or the next
    // field would be read from the wrong place.
    writer.String(std::string(70000, 'z'));
    ASSERT_EQ(writer.Bytes().size(), 2u + 65535u);
    EXPECT_EQ(writer.Bytes().substr(0, 2), Bytes({0xFF, 0xFF}));
    const std::string image = writer.Bytes();
    RecordReader reader(image);
    EXPECT_EQ(reader.String(), std::string(65535, 'z'));
    EXPECT_TRUE(reader.Exhausted());
}

TEST(CommonRecord, ReaderReadsBackAWrittenRecord) {
    RecordWriter writer;
    writer.Int16(-32768);
    writer.String("Lap \xe9");
    writer.Int32(-123456789);
    writer.Single(681.8182f);
    writer.String("");
    writer.Int16(7);
    const std::string image = writer.Bytes();
    RecordReader reader(image);
    EXPECT_EQ(reader.Int16(), -32768);
    EXPECT_EQ(reader.String(), "Lap \xe9");
    EXPECT_EQ(reader.Int32(), -123456789);
    EXPECT_EQ(reader.Single(), 681.8182f);
    EXPECT_EQ(reader.String(), "");
    // An empty string still takes two length bytes, and the last Int16 lies behind it, so the
    // record is not used up yet.
    EXPECT_FALSE(reader.Exhausted());
    EXPECT_EQ(reader.Int16(), 7);
    EXPECT_TRUE(reader.Exhausted());
    EXPECT_EQ(reader.Position(), image.size());
}

TEST(CommonRecord, ShortDataReadsAsZeroAndCutStrings) {
    const struct {
        const char* name;
        std::string bytes;
        int16_t int16;
        std::string string;
    } cases[] = {
        {"nothing", "", 0, ""},
        {"half an int16", Bytes({0x34}), 0x34, ""},
        {"half a length", Bytes({0x00, 0x00, 0x05}), 0, ""},
        {"length only", Bytes({0x00, 0x00, 0x05, 0x00}), 0, ""},
        {"length beyond the data", Bytes({0x01, 0x00, 0x0A, 0x00, 'a', 'b', 'c'}), 1, "abc"},
        {"length 65535 over 1 byte", Bytes({0x02, 0x00, 0xFF, 0xFF, 'q'}), 2, "q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gives bytes for at most the first two fields, and the later reads run wholly
        // past the end. In the row with length 10 over "abc", the string stops at three characters
        // and the following numbers are 0.
        RecordReader reader(c.bytes);
        EXPECT_EQ(reader.Int16(), c.int16);
        EXPECT_EQ(reader.String(), c.string);
        EXPECT_EQ(reader.Int32(), 0);
        EXPECT_EQ(reader.Single(), 0.0f);
        EXPECT_EQ(reader.String(), "");
        EXPECT_TRUE(reader.Exhausted());
    }
}

TEST(CommonRecord, PartialFieldsTakeZeroForTheMissingHighBytes) {
    const std::string three = Bytes({0x01, 0x02, 0x03});
    RecordReader reader(three);
    EXPECT_EQ(reader.Int32(), 0x030201);
    // The one byte is the lowest of the four, so the float has the bit pattern 0x00000080, a tiny
    // number that is not zero. The expected value is built from those bits for an exact
    // comparison.
    const std::string oneByte = Bytes({0x80});
    RecordReader singleReader(oneByte);
    float expected = 0;
    const uint32_t bits = 0x80;
    std::memcpy(&expected, &bits, sizeof expected);
    EXPECT_EQ(singleReader.Single(), expected);
}

// Every cut of a record reads like the record padded with zero bytes, except that strings stop where the
// data stops instead of taking the padding.
TEST(CommonRecord, EveryTruncationReadsLikeZeroPadding) {
    RecordWriter writer;
    writer.String("Name");
    writer.Int16(-300);
    writer.Int32(70000);
    writer.Single(2.5f);
    writer.String("Club, Town");
    writer.Int16(9);
    const std::string full = writer.Bytes();
    // The full record has 30 bytes, and the last pass, with nothing cut off, compares it with
    // itself.
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string data = full.substr(0, cut);
        const std::string padded = data + std::string(full.size() - cut, '\0');
        RecordReader cutReader(data);
        RecordReader paddedReader(padded);
        const std::string name = cutReader.String();
        const std::string paddedName = paddedReader.String();
        EXPECT_EQ(name, paddedName.substr(0, name.size()));
        EXPECT_EQ(paddedName.find_first_not_of('\0', name.size()), std::string::npos);
        EXPECT_EQ(cutReader.Int16(), paddedReader.Int16());
        EXPECT_EQ(cutReader.Int32(), paddedReader.Int32());
        EXPECT_EQ(cutReader.Single(), paddedReader.Single());
        const std::string club = cutReader.String();
        const std::string paddedClub = paddedReader.String();
        EXPECT_EQ(club, paddedClub.substr(0, club.size()));
        EXPECT_EQ(paddedClub.find_first_not_of('\0', club.size()), std::string::npos);
        // The strings take every byte there is: "Name" from offset 2, "Club, Town" from offset 18.
        EXPECT_EQ(name.size(), cut > 2 ? std::min<size_t>(cut - 2, 4) : 0u);
        // At cut 20, for example, the length 10 is whole but only two characters follow, so the
        // string is "Cl".
        EXPECT_EQ(club.size(), cut > 18 ? std::min<size_t>(cut - 18, 10) : 0u);
        EXPECT_EQ(cutReader.Int16(), paddedReader.Int16());
        // The position also moves on over bytes that are not there. With cut 0 both readers see
        // two zero lengths and stand at 2+2+4+4+2+2 = 16.
        EXPECT_EQ(cutReader.Position(), paddedReader.Position());
    }
}

} // namespace
} // namespace qv
