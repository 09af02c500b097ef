/*
 * Turns the raw bytes of a help file's system object and contents file into data for a contents
 * tree. ContentsFileOfSystem walks binary entries to find the contents file's name;
 * ReadHelpContents then passes that file's text to ParseSitemap. ParseSitemap lets ReadTag consume
 * one tag at a time and keeps only the list depth and the entry being built, so the result is a
 * flat list whose Depth values carry the nesting. Input that breaks off gives an empty name or
 * fewer entries, not an error.
 */
#include "platform/help_contents.h"

#include <cstdint>

namespace qv {

namespace {

// Low byte first: 0x34 0x12 gives 0x1234. The casts keep a byte of 0x80 or more from being
// sign-extended into the high half. The caller must ensure that at + 1 is inside the text.
uint16_t Word(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerText(std::string text) {
    for (char& c : text)
        c = Lower(c);
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The characters that the sitemaps of help compilers write as entities.
std::string DecodeEntities(const std::string& text) {
    static const struct {
        const char* entity;
        char ch;
    } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    out.reserve(text.size());
    // A single pass, so a replacement's result is not decoded again: "&amp;lt;" becomes "&lt;",
    // not "<".
    for (size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& e : kEntities) {
                const std::string entity = e.entity;
                if (text.compare(i, entity.size(), entity) == 0) {
                    out += e.ch;
                    // The loop's own ++i steps over the entity's last character.
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i];
    }
    return out;
}

// One tag: its lower-case name ("ul", "/ul", "object", "param", ...) and its attributes.
struct Tag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;

    std::string Attribute(const std::string& key) const {
        for (const auto& a : attributes)
            if (a.first == key)
                return a.second;
        return std::string();
    }
};

// Reads the tag whose "<" is at `at`; returns the position after its ">" (or the end of the text).
size_t ReadTag(const std::string& text, size_t at, Tag& tag) {
    size_t i = at + 1;
    const size_t end = text.size();
    // The slash of a closing tag stays in the name, which is how ParseSitemap tells "/ul" from
    // "ul".
    while (i < end && !IsSpace(text[i]) && text[i] != '>')
        tag.name += Lower(text[i++]);
    while (i < end && text[i] != '>') {
        while (i < end && (IsSpace(text[i]) || text[i] == '/'))
            ++i;
        std::string key;
        while (i < end && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>')
            key += Lower(text[i++]);
        while (i < end && IsSpace(text[i]))
            ++i;
        std::string value;
        if (i < end && text[i] == '=') {
            ++i;
            while (i < end && IsSpace(text[i]))
                ++i;
            // Inside quotes, blanks and ">" belong to the value; only the same quote character
            // ends it.
            if (i < end && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                while (i < end && text[i] != quote)
                    value += text[i++];
                if (i < end)
                    ++i;
            } else {
                while (i < end && !IsSpace(text[i]) && text[i] != '>')
                    value += text[i++];
            }
        }
        // An attribute without "=" is kept with an empty value.
        if (!key.empty())
            tag.attributes.emplace_back(key, DecodeEntities(value));
    }
    return i < end ? i + 1 : end;
}

} // namespace

std::string ContentsFileOfSystem(const std::string& system) {
    // A version word of four bytes, then entries: a code, a length, and that many bytes of data.
    size_t at = 4;
    // Both words of the entry header must fit before Word reads them; an entry whose data would
    // pass the end stops the search.
    while (at + 4 <= system.size()) {
        const uint16_t code = Word(system, at);
        const size_t length = Word(system, at + 2);
        at += 4;
        if (at + length > system.size())
            break;
        if (code == 0) {
            std::string name = system.substr(at, length);
            // The data may hold a NUL and further bytes after the name, so the name is cut at the
            // first one.
            const size_t nul = name.find('\0');
            return nul == std::string::npos ? name : name.substr(0, nul);
        }
        at += length;
    }
    return std::string();
}

std::vector<HelpContentsEntry> ParseSitemap(const std::string& sitemap) {
    std::vector<HelpContentsEntry> entries;
    int lists = 0;
    bool inEntry = false;
    HelpContentsEntry entry;
    for (size_t i = sitemap.find('<'); i != std::string::npos; i = sitemap.find('<', i)) {
        Tag tag;
        i = ReadTag(sitemap, i, tag);
        if (tag.name == "ul") {
            ++lists;
        } else if (tag.name == "/ul") {
            if (lists > 0)
                --lists;
        } else if (tag.name == "object") {
            // An object of another type leaves inEntry false, so its params are passed over.
            inEntry = LowerText(tag.Attribute("type")) == "text/sitemap";
            entry = HelpContentsEntry{};
            // One open list is depth 0, two are depth 1; an object outside any list also gets 0.
            entry.Depth = lists > 0 ? lists - 1 : 0;
        } else if (tag.name == "param" && inEntry) {
            const std::string key = LowerText(tag.Attribute("name"));
            // The first non-empty value wins; later params with the same key change nothing.
            if (key == "name" && entry.Name.empty())
                entry.Name = tag.Attribute("value");
            else if (key == "local" && entry.Local.empty())
                entry.Local = tag.Attribute("value");
        } else if (tag.name == "/object" && inEntry) {
            inEntry = false;
            // An entry without a caption is dropped, while one without a page stays as a heading.
            if (!entry.Name.empty())
                entries.push_back(entry);
        }
    }
    return entries;
}

} // namespace qv
