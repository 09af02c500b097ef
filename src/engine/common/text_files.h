// The text rules of the files: 8-bit lines ended by CR LF, and the comma / line-end field reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Splits a text into lines at LF, dropping one CR before each LF. A last line without LF is kept; an empty
// text gives no lines.
std::vector<std::string> SplitLines(const std::string& text);

// Joins lines, each ended by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Reads fields as the comma-separated files are read back: a comma or a line end ends a field, blanks
// around a field are skipped, a field in double quotes is taken whole (commas inside stay) and its quotes
// removed, #TRUE# and #FALSE# read as -1 and 0. Reading past the last field throws errInputPastEnd; a
// field that is not a number where a number is read throws errTypeMismatch.
class FieldReader {
public:
    explicit FieldReader(std::string content);
    // No field left: only blanks and line ends remain. A line end right after a comma still closes one
    // (empty) field, so "a,<CR LF>" has two fields; blank lines elsewhere are no fields.
    bool AtEnd() const;
    std::string ReadString();
    double ReadNumber(); // a number field; #TRUE#/#FALSE# give -1/0; an empty field gives 0
    int16_t ReadInt16(); // ReadNumber rounded half to even; out of range throws errOverflow
    int32_t ReadInt32();
    int16_t ReadBoolean(); // #TRUE# / #FALSE#, or a number (non-zero is -1); returns -1 or 0

private:
    std::string NextRaw(bool& quoted);
    std::string content_;
    size_t pos_ = 0;
};

// Builds one line of comma-separated fields the way the program writes them: strings in double quotes,
// numbers plain with ".", booleans #TRUE# / #FALSE#; Line() ends it with CR LF.
class FieldWriter {
public:
    FieldWriter& String(const std::string& s);
    FieldWriter& Number(double v);
    FieldWriter& Boolean(bool b);
    std::string Line() const; // fields joined by "," and CR LF
private:
    std::vector<std::string> fields_;
};

} // namespace qv
