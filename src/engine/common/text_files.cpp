#include "common/text_files.h"

#include "common/errors.h"
#include "common/letter_case.h"
#include "common/numbers.h"

#include <utility>

namespace qv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsTrueMark(const std::string& s) {
    return EqualsNoCase(s, "#TRUE#");
}
bool IsFalseMark(const std::string& s) {
    return EqualsNoCase(s, "#FALSE#");
}

} // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        size_t end = lf;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The reader keeps no state besides the position: the character before it tells how the previous field
// ended. After a comma, a line end closes one more (empty) field; after a line end or at the start, blank
// lines are passed over. A comma followed only by blanks up to the end of the data is no field, just as
// the classic reader then reports the end of the file.
FieldReader::FieldReader(std::string content) : content_(std::move(content)) {}

bool FieldReader::AtEnd() const {
    const size_t n = content_.size();
    size_t i = pos_;
    const bool afterComma = i > 0 && content_[i - 1] == ',';
    while (i < n && (IsBlank(content_[i]) || (!afterComma && IsLineEnd(content_[i])))) {
        ++i;
    }
    return i >= n;
}

std::string FieldReader::NextRaw(bool& quoted) {
    if (AtEnd()) {
        throw EngineError(errInputPastEnd);
    }
    const size_t n = content_.size();
    const bool afterComma = pos_ > 0 && content_[pos_ - 1] == ',';
    while (pos_ < n && (IsBlank(content_[pos_]) || (!afterComma && IsLineEnd(content_[pos_])))) {
        ++pos_;
    }
    std::string field;
    quoted = pos_ < n && content_[pos_] == '"';
    if (quoted) {
        const size_t close = content_.find('"', pos_ + 1);
        const size_t end = close == std::string::npos ? n : close;
        field = content_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end < n ? end + 1 : n;
        while (pos_ < n && content_[pos_] != ',' && !IsLineEnd(content_[pos_])) {
            ++pos_;
        }
    } else {
        const size_t start = pos_;
        while (pos_ < n && content_[pos_] != ',' && !IsLineEnd(content_[pos_])) {
            ++pos_;
        }
        size_t end = pos_;
        while (end > start && IsBlank(content_[end - 1])) {
            --end;
        }
        field = content_.substr(start, end - start);
    }
    if (pos_ < n) {
        // Consume the separator; a CR LF pair is one line end.
        if (content_[pos_] == '\r' && pos_ + 1 < n && content_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
    }
    return field;
}

std::string FieldReader::ReadString() {
    bool quoted = false;
    return NextRaw(quoted);
}

double FieldReader::ReadNumber() {
    bool quoted = false;
    const std::string field = NextRaw(quoted);
    if (!quoted) {
        if (IsTrueMark(field)) {
            return -1;
        }
        if (IsFalseMark(field)) {
            return 0;
        }
    }
    if (field.find_first_not_of(" \t") == std::string::npos) {
        return 0;
    }
    return CDbl(field);
}

int16_t FieldReader::ReadInt16() {
    return CInt(ReadNumber());
}

int32_t FieldReader::ReadInt32() {
    return CLng(ReadNumber());
}

int16_t FieldReader::ReadBoolean() {
    return ReadNumber() != 0 ? -1 : 0;
}

FieldWriter& FieldWriter::String(const std::string& s) {
    fields_.push_back("\"" + s + "\"");
    return *this;
}

FieldWriter& FieldWriter::Number(double v) {
    fields_.push_back(NumberText(v));
    return *this;
}

FieldWriter& FieldWriter::Boolean(bool b) {
    fields_.push_back(b ? "#TRUE#" : "#FALSE#");
    return *this;
}

std::string FieldWriter::Line() const {
    std::string line;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += fields_[i];
    }
    return line + "\r\n";
}

} // namespace qv
