/*
 * Fixes the behaviour of the text and byte file helpers: comma-separated fields, splitting into
 * lines, and reading, replacing, appending to and partly overwriting files. The parsing tests work
 * on strings in memory, while the file tests use a scratch folder of their own and compare the
 * bytes on disk afterwards. Failures are checked by engine error number. The later tests bring
 * about hard conditions, such as a full disk, foreign owners, pipes, devices and links, and check
 * both the error and what is left in the folder. Where the system does not allow such a condition,
 * they skip or leave out those rows.
 */
#include "common/characters.h"
#include "common/errors.h"
#include "common/file_layer.h"
#include "common/text_files.h"
#include "file_bytes.h"
#include "file_faults.h"
#include "read_faults.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ErrorNumberOf;
using test::IdlePipe;
using test::PeakMemoryGrowth;
using TempFolder = test::ScratchFolder;

// Reads every field as text and checks the end is reached exactly after them.
std::vector<std::string> AllStrings(const std::string& content) {
    FieldReader reader(content);
    std::vector<std::string> fields;
    // The loop needs AtEnd to look past blanks and line ends that hold no field. If it did not,
    // "x\r\n\r\n  \r\n" would go round once more after "x" and the read would fail.
    while (!reader.AtEnd()) {
        fields.push_back(reader.ReadString());
    }
    EXPECT_EQ(ErrorNumberOf([&] { reader.ReadString(); }), errInputPastEnd);
    return fields;
}

TEST(CommonFieldReader, SplitsFieldsLikeTheClassicInputStatement) {
    using Fields = std::vector<std::string>;
    // A comma promises another field only if something follows it: "a,\r\nb" gives an empty second
    // field, but "a," at the end of the data gives just "a". Blanks are trimmed outside quotes and
    // kept inside them. Whatever stands between a closing quote and the next comma is dropped.
    const struct {
        const char* name;
        std::string content;
        Fields fields;
    } cases[] = {
        {"quoted comma", "\"a,b\",c\r\n", {"a,b", "c"}},
        {"blanks around", "  x  ,\t y\t \r\n", {"x", "y"}},
        {"inner blanks kept", "Red Team , \" two  words \"\r\n", {"Red Team", " two  words "}},
        {"text after quote dropped", "\"quoted\" junk,next", {"quoted", "next"}},
        {"line end after comma", "a,\r\nb\r\n", {"a", "", "b"}},
        {"empty between commas", "a,,b", {"a", "", "b"}},
        {"blank line skipped", "a\r\n\r\nb", {"a", "b"}},
        {"blank line of blanks skipped", "a\r\n   \r\n\tb", {"a", "b"}},
        {"LF, CR and CR LF", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"truth marks as written", "#TRUE#,#false#", {"#TRUE#", "#false#"}},
        {"unterminated quote", "\"open, ended", {"open, ended"}},
        {"empty quotes", "\"\",x", {"", "x"}},
        {"quoted per line", "\"a\"\r\n\"b\"\r\n", {"a", "b"}},
        {"line end inside quotes", "\"two\r\nlines\",z", {"two\r\nlines", "z"}},
        {"leading comma", ",a", {"", "a"}},
        {"trailing blank lines", "x\r\n\r\n  \r\n", {"x"}},
        {"nothing", "", {}},
        {"only line ends", " \r\n\r\n ", {}},
        {"comma at the very end", "a,", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllStrings(c.content), c.fields);
    }
}

TEST(CommonFieldReader, ReadsNumbersAndTruthMarks) {
    // An empty field counts as 0, but data with no field left is an error, so "," and "" differ.
    // Quotes do not stop a number from being read, as "\"7\"" shows, yet a quoted #TRUE# is plain
    // text and gives a type mismatch. The whole field must be a number: "12abc" is not read as 12.
    const struct {
        const char* content;
        double expected;
        int error;
    } cases[] = {
        {"12", 12, 0},
        {" -3.5 \r\n", -3.5, 0},
        {"#TRUE#", -1, 0},
        {"#false#", 0, 0},
        {",", 0, 0},
        {"\"7\"", 7, 0},
        {"1e3", 1000, 0},
        {"&H10", 16, 0},
        {"abc", 0, errTypeMismatch},
        {"12abc", 0, errTypeMismatch},
        {"1 2", 0, errTypeMismatch},
        {"\"#TRUE#\"", 0, errTypeMismatch},
        {"", 0, errInputPastEnd},
        {"\r\n \r\n", 0, errInputPastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        FieldReader reader(c.content);
        double value = 99;
        EXPECT_EQ(ErrorNumberOf([&] { value = reader.ReadNumber(); }), c.error);
        // The expected value means something only where the read succeeds, so the error rows are
        // checked by number alone.
        if (c.error == 0) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST(CommonFieldReader, ReadsAMixedLineInOrder) {
    FieldReader reader("\"Heat 1\", 2.5,#TRUE#,,40000\r\n-7,x\r\n");
    EXPECT_EQ(reader.ReadString(), "Heat 1");
    EXPECT_EQ(reader.ReadNumber(), 2.5);
    EXPECT_EQ(reader.ReadBoolean(), -1);
    EXPECT_EQ(reader.ReadInt16(), 0);
    // A failed read still uses up its field. After 40000 overflows the 16-bit read, the next call
    // gets -7 from the following line and not 40000 again, and the mismatch on "x" likewise leaves
    // the reader at the end.
    EXPECT_EQ(ErrorNumberOf([&] { reader.ReadInt16(); }), errOverflow);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadInt32(), -7);
    EXPECT_EQ(ErrorNumberOf([&] { reader.ReadNumber(); }), errTypeMismatch);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(CommonFieldReader, IntegerFieldsRoundHalfEvenWithinTheirRange) {
    // Rounding comes before the range check. "32767.5" becomes 32768, which no longer fits 16 bits
    // but is fine in 32, and the halves go to the even neighbour: 2.5 to 2, 3.5 to 4.
    const struct {
        const char* content;
        int16_t int16;
        int int16Error;
        int32_t int32;
        int int32Error;
    } cases[] = {
        {"2.5", 2, 0, 2, 0},
        {"3.5", 4, 0, 4, 0},
        {"-2.5", -2, 0, -2, 0},
        {"40000", 0, errOverflow, 40000, 0},
        {"-32768", -32768, 0, -32768, 0},
        {"32767.5", 0, errOverflow, 32768, 0},
        {"2147483648", 0, errOverflow, 0, errOverflow},
        {"#TRUE#", -1, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        FieldReader reader16(c.content);
        int16_t v16 = 0;
        EXPECT_EQ(ErrorNumberOf([&] { v16 = reader16.ReadInt16(); }), c.int16Error);
        if (c.int16Error == 0) {
            EXPECT_EQ(v16, c.int16);
        }
        // The first read has used up the only field, so the 32-bit read needs a fresh reader over
        // the same content.
        FieldReader reader32(c.content);
        int32_t v32 = 0;
        EXPECT_EQ(ErrorNumberOf([&] { v32 = reader32.ReadInt32(); }), c.int32Error);
        if (c.int32Error == 0) {
            EXPECT_EQ(v32, c.int32);
        }
    }
}

TEST(CommonFieldReader, BooleansAreMinusOneOrZero) {
    // Whatever is not zero becomes -1, and the test for zero is made on the number as written:
    // "0.4" gives -1, though rounding it to an integer first would give 0.
    const struct {
        const char* content;
        int16_t expected;
        int error;
    } cases[] = {
        {"#TRUE#", -1, 0}, {"#False#", 0, 0},           {"5", -1, 0}, {"0", 0, 0}, {"-1", -1, 0},
        {"0.4", -1, 0},    {"yes", 0, errTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        FieldReader reader(c.content);
        int16_t value = 99;
        EXPECT_EQ(ErrorNumberOf([&] { value = reader.ReadBoolean(); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST(CommonFieldWriter, WritesQuotedTextPlainNumbersAndTruthMarks) {
    // The calls chain on a temporary writer, and Line ends the line with CR LF. Commas stand only
    // between fields, so a writer without fields gives a bare line end.
    EXPECT_EQ(FieldWriter().String("a,b").Number(2.5).Boolean(true).Number(-1).Boolean(false).Line(),
              "\"a,b\",2.5,#TRUE#,-1,#FALSE#\r\n");
    EXPECT_EQ(FieldWriter().Line(), "\r\n");
    // The sum 0.1 + 0.2 is 0.30000000000000004 as a double. It must come out as 0.3, so numbers
    // are written with fewer digits than an exact round trip of each double would need.
    EXPECT_EQ(FieldWriter().String("").Number(0.1 + 0.2).Line(), "\"\",0.3\r\n");
}

TEST(CommonFieldWriter, ReaderReadsBackWhatTheWriterWrote) {
    // The comma and the outer blanks in " Lap, 12 " survive only because the writer puts text in
    // quotes. The two lines also make the reader pass a line end between the third and fourth
    // field.
    const std::string content = FieldWriter().String(" Lap, 12 ").Number(-1234.5678).Boolean(true).Line() +
                                FieldWriter().String("").Number(1e20).Boolean(false).Line();
    FieldReader reader(content);
    EXPECT_EQ(reader.ReadString(), " Lap, 12 ");
    EXPECT_EQ(reader.ReadNumber(), -1234.5678);
    EXPECT_EQ(reader.ReadBoolean(), -1);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadNumber(), 1e20);
    EXPECT_EQ(reader.ReadBoolean(), 0);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(CommonTextFiles, SplitsAndJoinsLines) {
    using Lines = std::vector<std::string>;
    // Only LF ends a line here, and one CR directly before it goes with it. A CR elsewhere is
    // text, so "a\rb\r\n" is one line, whereas the field reader takes a lone CR as a line end. A
    // line end at the end of the text adds no empty line after it.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\rb\r\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
    // Joining puts CR LF after the last line too, so lines without line ends inside them come back
    // unchanged from a split.
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), "");
}

TEST(CommonTextFiles, WritesAndReadsBytesUnchanged) {
    TempFolder folder;
    const std::string path = folder.File("bytes.dat");
    // The explicit length of 8 is needed because the bytes include a NUL, at which the string
    // would otherwise stop. The lone LF next to a CR LF would show up a conversion of line ends.
    const std::string bytes("a\r\nb\n\0\x1a\xff", 8);
    WriteFileBytes(path, bytes);
    EXPECT_EQ(test::FileBytes(path), bytes);
    // The third argument switches from replacing to appending. Without it, as in the writes that
    // follow, nothing of the old content stays, and an empty string leaves an empty file, not a
    // missing one.
    WriteFileBytes(path, "tail", true);
    EXPECT_EQ(test::FileBytes(path), bytes + "tail");
    WriteFileBytes(path, "new");
    EXPECT_EQ(test::FileBytes(path), "new");
    WriteFileBytes(path, "");
    EXPECT_EQ(test::FileBytes(path), "");
}

TEST(CommonTextFiles, ReadsAPartOfAFile) {
    TempFolder folder;
    const std::string path = folder.File("part.dat");
    std::string bytes(200000, 'x');
    // The letters repeat every 26 bytes, which does not divide any power of two, so a block of
    // such a size put in the wrong place would change the text. Offset 27 is 1 past a full round
    // and so starts at 'b'.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    WriteFileBytes(path, bytes);
    EXPECT_EQ(ReadFilePart(path, 0, 5), "abcde");
    EXPECT_EQ(ReadFilePart(path, 27, 3), "bcd");
    EXPECT_EQ(ReadFilePart(path, 0, 150000), bytes.substr(0, 150000)); // more than one read block
    // A part that runs past the end is cut to what is there, here two bytes of the ten asked for.
    // A start beyond the end gives an empty string, not an error.
    EXPECT_EQ(ReadFilePart(path, 199998, 10), bytes.substr(199998));
    EXPECT_EQ(ReadFilePart(path, 300000, 10), "");
    EXPECT_EQ(ReadFilePart(path, 5, 0), "");
}

// Line by line, a file gives the lines SplitLines gives of its bytes, also where lines and line ends
// straddle the reader's blocks.
TEST(CommonTextFiles, LineReaderGivesTheLinesOfSplitLines) {
    const std::string longLine(150000, 'y');
    // The CR is byte 65535, counted from 0, and the LF byte 65536. With blocks of 65536 bytes the
    // pair is split between two reads, and the CR must still be taken off the line.
    std::string crAtBlockEnd(65535, 'z');
    crAtBlockEnd += "\r\nnext";
    // The last text takes in the literal's own terminator to reach 8 bytes, so it ends in a second
    // line made of two NULs. NULs are ordinary characters to the reader, also in a last line
    // without a line end.
    const std::string texts[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "a\nb",
        "a\r\n\r\nb",
        "\n",
        "a\rb\r\n",
        "a\r\r\n",
        "\r\n\r\n",
        longLine,
        longLine + "\r\n" + longLine + "\n",
        "x\r\n" + longLine,
        crAtBlockEnd,
        std::string("n\0ul\r\n\0", 8),
    };
    TempFolder folder;
    const std::string path = folder.File("lines.txt");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        WriteFileBytes(path, text);
        LineReader reader(path);
        std::vector<std::string> lines;
        std::string line;
        while (reader.Next(line))
            lines.push_back(line);
        EXPECT_EQ(lines, SplitLines(text));
        // Once the end is reached, another call must say so again and not bring back the last
        // line.
        EXPECT_FALSE(reader.Next(line));
    }
}

// With a limit, each line is the start of SplitLines' line that LeftBytes keeps, wherever the cut falls: in
// a character, before its CR, across the reader's blocks.
TEST(CommonTextFiles, LineReaderKeepsTheStartOfLongLines) {
    // The two bytes of the accented letter stand at offsets 9 and 10. A limit of 10 therefore cuts
    // between them, and a limit of 11 right after them.
    const std::string accented = std::string(9, 'a') + "\xC3\xA9" + "tail";
    const std::string longLine(150000, 'y');
    const struct {
        std::string text;
        size_t limit;
    } cases[] = {
        {"short\r\nlines\r\n", 10},
        {"0123456789\r\nnext", 10},         // exactly the limit, then its CR
        {"012345678\r\r\n", 10},            // a CR of the line's own at the limit
        {"0123456789A\r\n", 10},            // the CR past the limit goes with the rest
        {accented + "\r\n" + accented, 10}, // the cut falls inside a character
        {accented, 11},
        {longLine + "\r\n" + longLine + "\nend", 100},
        {"x\r\n" + longLine, 65536},
        {"", 10},
    };
    TempFolder folder;
    const std::string path = folder.File("lines.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + " at " + std::to_string(c.limit));
        WriteFileBytes(path, c.text);
        LineReader reader(path, c.limit);
        std::vector<std::string> lines;
        std::string line;
        while (reader.Next(line))
            lines.push_back(line);
        std::vector<std::string> expected = SplitLines(c.text);
        // The expected lines come from splitting first and cutting second. The reader has to reach
        // the same result while it reads, which is why a CR at the limit is hard: it can be text
        // or part of the line end, depending on the byte after it.
        for (std::string& l : expected)
            l = LeftBytes(l, c.limit);
        EXPECT_EQ(lines, expected);
    }
}

// A line of 50 MB is read without being held: the reader keeps its start, the lines after it follow.
TEST(CommonTextFiles, LineReaderDoesNotHoldAHugeLine) {
    TempFolder folder;
    const std::string path = folder.File("huge.txt");
    {
        // The inner block closes the stream, so all the bytes are in the file before the reader
        // opens it.
        std::ofstream out(path, std::ios::binary);
        const std::string block(1 << 20, 'n');
        for (int i = 0; i < 50; ++i)
            out << block;
        out << "\r\nsecond\r\n";
    }
    std::vector<std::string> lines;
    // Only the reading is measured. The lines are collected outside the lambda so that they can be
    // checked afterwards.
    const long long growth = PeakMemoryGrowth([&] {
        LineReader reader(path, 256);
        std::string line;
        while (reader.Next(line))
            lines.push_back(line);
    });
    // The content is checked before the skip, so it counts also where the memory cannot be
    // measured.
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(256, 'n'), "second"}));
    if (growth < 0)
        GTEST_SKIP() << "the peak memory of this process cannot be reset here";
    // The bound leaves room for the reader's buffers but lies far below the 50 MiB of the first
    // line, so holding that line whole would fail here.
    EXPECT_LT(growth, 16LL << 20) << "bytes held at the peak";
}

// What the operator picks to open may be anything: only a regular file is read, and no more of it than
// asked. A named pipe is not waited on and a device that never ends is not read, whatever size it reports.
TEST(CommonTextFiles, ReadFilePartReadsOnlyRegularFilesAndNoMoreThanAsked) {
    TempFolder folder;
    const std::string path = folder.File("report.txt");
    WriteFileBytes(path, std::string(200000, 'r'));
    EXPECT_EQ(ReadFilePart(path, 0, 5), "rrrrr");
    EXPECT_EQ(ReadFilePart(path, 0, 150000), std::string(150000, 'r'));
    EXPECT_EQ(ReadFilePart(path, 0, 1 << 20), std::string(200000, 'r'));
    fs::create_symlink(path, folder.File("link.txt"));
    EXPECT_EQ(ReadFilePart(folder.File("link.txt"), 0, 3), "rrr");

    // The pipe is made before the table because the first row uses its path. Its object also notes
    // whether a reader got stuck on it, which is asked after all rows have run.
    const IdlePipe pipe(folder.File("pipe.txt"));
    ASSERT_TRUE(pipe.Made());
    // A folder is reported as a file not found, while a pipe or device is unavailable. A missing
    // file and a missing folder on the way to it have separate errors, and an empty path is a bad
    // name before it is anything else.
    const struct {
        std::string path;
        int error;
    } refused[] = {
        {pipe.Path(), errDeviceUnavailable},
        {"/dev/zero", errDeviceUnavailable},
        {folder.path(), errFileNotFound},
        {folder.File("missing.txt"), errFileNotFound},
        {folder.File("none/missing.txt"), errPathNotFound},
        {"", errBadFileName},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // Each read asks for 64 MiB. Reading that much from the endless device would break the 16
        // MiB bound, and so would setting aside and filling the full size up front. The error is
        // checked even where the growth cannot be measured.
        int error = 0;
        const long long growth =
            PeakMemoryGrowth([&] { error = ErrorNumberOf([&] { ReadFilePart(c.path, 0, 64 << 20); }); });
        EXPECT_EQ(error, c.error);
        if (growth >= 0) {
            EXPECT_LT(growth, 16LL << 20) << "bytes held at the peak";
        }
    }
    EXPECT_FALSE(pipe.Waited()) << "the reader waited for a writer on the pipe";
}

TEST(CommonTextFiles, OverwriteFileStartKeepsTheRest) {
    TempFolder folder;
    const std::string path = folder.File("record.dat");
    WriteFileBytes(path, "0123456789");
    // Three bytes replace the first three and the other seven stay. The next write is longer than
    // the file, 12 bytes over 10, and makes it grow; a missing file is created.
    OverwriteFileStart(path, "abc");
    EXPECT_EQ(test::FileBytes(path), "abc3456789");
    OverwriteFileStart(path, "ABCDEFGHIJKL");
    EXPECT_EQ(test::FileBytes(path), "ABCDEFGHIJKL");

    const std::string fresh = folder.File("fresh.dat");
    OverwriteFileStart(fresh, "xyz");
    EXPECT_EQ(test::FileBytes(fresh), "xyz");
}

TEST(CommonTextFiles, FailuresCarryTheClassicErrors) {
    TempFolder folder;
    const std::string missingFile = folder.File("missing.txt");
    const std::string missingFolder = folder.File("no-such-folder/file.txt");
    const struct {
        const char* name;
        std::function<void()> action;
        int error;
        const char* description;
    } cases[] = {
        {"part of missing file", [&] { ReadFilePart(missingFile, 0, 4); }, errFileNotFound, "File not found"},
        {"part in missing folder", [&] { ReadFilePart(missingFolder, 0, 4); }, errPathNotFound,
         "Path not found"},
        {"lines of missing file", [&] { LineReader lines(missingFile); }, errFileNotFound, "File not found"},
        {"lines in missing folder", [&] { LineReader lines(missingFolder); }, errPathNotFound,
         "Path not found"},
        {"write in missing folder", [&] { WriteFileBytes(missingFolder, "x"); }, errPathNotFound,
         "Path not found"},
        {"append in missing folder", [&] { WriteFileBytes(missingFolder, "x", true); }, errPathNotFound,
         "Path not found"},
        {"overwrite in missing folder", [&] { OverwriteFileStart(missingFolder, "x"); }, errPathNotFound,
         "Path not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The description is compared as well as the number, so the error is caught here instead
        // of being reduced to its number. An action that returns normally reaches ADD_FAILURE.
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_EQ(e.Description(), c.description);
        }
    }
    // The failed attempts to read must not have created the file they were looking for.
    EXPECT_FALSE(fs::exists(missingFile));
}

TEST(CommonTextFiles, UnreadableFileIsPermissionDenied) {
    TempFolder folder;
    const std::string path = folder.File("locked.txt");
    WriteFileBytes(path, "secret");
    fs::permissions(path, fs::perms::none);
    // Opening the file with all permissions taken away is the probe: a user such as root gets past
    // them, and then the errors below could not occur.
    if (std::ifstream(path).is_open()) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_EQ(ErrorNumberOf([&] { ReadFilePart(path, 0, 4); }), errPermissionDenied);
    // Putting a new file in the place of an old one needs rights on the folder only, and this
    // folder is writable. The refusal therefore has to come from the locked file's own mode.
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileBytes(path, "x"); }), errPermissionDenied);
    EXPECT_EQ(ErrorNumberOf([&] { OverwriteFileStart(path, "x"); }), errPermissionDenied);
}

// A replaced file is all old or all new: a write that the kernel stops half way (as a full disk does)
// leaves the old bytes, or no file where there was none, and no temporary file beside it.
TEST(CommonTextFiles, AReplaceThatFailsHalfWayKeepsTheOldFile) {
    const char oldStart[] = "Laps\told report\r\n\0\x1a\xff\r\n";
    // One less than the array size drops the terminator but keeps the NUL inside the text, so a
    // later comparison covers the bytes after it as well.
    std::string old(oldStart, sizeof oldStart - 1);
    old += std::string(3000, 'o');
    std::string fresh;
    // Each line has at least 12 bytes, so the text exceeds 240000 bytes and is sure to run into
    // the limit of 4096 after a part has been written.
    for (int i = 0; i < 20000; ++i)
        fresh += " " + std::to_string(i) + " \t10.00\t\r\n";
    const struct {
        const char* what;
        bool existed;
    } cases[] = {{"over an old file", true}, {"a new file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("report.txt");
        if (c.existed)
            WriteFileBytes(path, old);
        int error = 0;
        std::string description;
        {
            // The limit lasts only for this inner block. It has to be gone before the same write
            // is repeated below, or that one would fail too.
            test::FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.Active());
            try {
                WriteFileBytes(path, fresh);
            } catch (const EngineError& e) {
                error = e.Number();
                description = e.Description();
            }
        }
        EXPECT_EQ(error, errDiskFull);
        EXPECT_EQ(description, "Disk full");
        if (c.existed) {
            EXPECT_EQ(test::FileBytes(path), old);
            // The folder listing is what shows a leftover temporary file; comparing the report's
            // bytes alone would miss it.
            EXPECT_EQ(test::FolderNames(folder.path()), std::vector<std::string>{"report.txt"});
        } else {
            EXPECT_EQ(test::FolderNames(folder.path()), std::vector<std::string>{});
        }
        // Without the limit the same write goes through whole.
        WriteFileBytes(path, fresh);
        EXPECT_EQ(test::FileBytes(path), fresh);
        EXPECT_EQ(test::FolderNames(folder.path()), std::vector<std::string>{"report.txt"});
    }
}

// The new file takes the old one's place as the operator set it up: its permissions, and the file a link
// names (the link stays a link).
TEST(CommonTextFiles, AReplacedFileKeepsItsPermissionsAndLinks) {
    TempFolder folder;
    const std::string real = folder.File("real.txt");
    WriteFileBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    const std::string link = folder.File("link.txt");
    // The link's target is relative, so it is looked up from the folder of the link and not from
    // the working directory of the test.
    fs::create_symlink("real.txt", link);

    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave real.txt old. The writer has to follow the link first and replace what it names.
    WriteFileBytes(link, "new through the link");

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::FileBytes(real), "new through the link");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::FolderNames(folder.path()), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// An append the kernel stops part way (a full disk, a file-size limit) leaves the file as it was, so that the
// next append starts on a line of its own; a file the failed append created is not left behind.
TEST(CommonTextFiles, AnAppendThatFailsPartWayCutsTheFileBack) {
    const std::string old = "Demo - 3 Lap Race 16.12.2026 14:05:00\r\npos\tName\t\r\n 1 \tAnna\t\r\n";
    std::string block;
    // At 21 bytes or more a line, the block is over 420000 bytes, well beyond both the 64 KiB disk
    // and the 4096-byte limit, while the old content fits in either.
    for (int i = 0; i < 20000; ++i)
        block += "Demo - 3 Lap Race " + std::to_string(i) + "\r\n";
    const std::string next = "Demo - 5 Minute Race\r\n";
    const struct {
        const char* what;
        bool fullDisk; // else a file-size limit
        bool existed;
    } cases[] = {{"full disk, old file", true, true},
                 {"full disk, new file", true, false},
                 {"file-size limit, old file", false, true},
                 {"file-size limit, new file", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string data = folder.File("Data");
        fs::create_directories(data);
        // Declared after the folder, the small disk is destroyed before it. It stays in place
        // through the second append, so that append meets the same small disk.
        std::unique_ptr<test::SmallFileSystem> disk;
        if (c.fullDisk) {
            disk = std::make_unique<test::SmallFileSystem>(data, 64 * 1024);
            if (!disk->Failure().empty())
                GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk->Failure();
        }
        const std::string path = data + "/SummaryAllToday_26Dec16.txt";
        if (c.existed)
            WriteFileBytes(path, old, true);
        int error = 0;
        {
            // Kept in its own block so that the size limit ends before the second append. In the
            // full disk cases the pointer stays empty and no limit applies.
            std::unique_ptr<test::FileSizeLimit> limit;
            if (!c.fullDisk) {
                limit = std::make_unique<test::FileSizeLimit>(4096);
                ASSERT_TRUE(limit->Active());
            }
            error = ErrorNumberOf([&] { WriteFileBytes(path, block, true); });
        }
        EXPECT_EQ(error, errDiskFull);
        if (c.existed) {
            EXPECT_EQ(test::FileBytes(path), old);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        // On the small disk this append finds room only if the failed one gave its space back. The
        // comparison then shows the new line directly after the old content's last line end, with
        // no half line between them.
        WriteFileBytes(path, next, true);
        EXPECT_EQ(test::FileBytes(path), (c.existed ? old : std::string()) + next);
    }
}

// A program folder its user may not write, holding files he may: the files are still saved, written in
// place as nothing else can be, while a file that is not there yet cannot be made.
TEST(CommonTextFiles, AFolderWithoutRoomForATemporaryFileGetsItsFilesWrittenInPlace) {
    TempFolder folder;
    const std::string program = folder.File("program");
    fs::create_directories(program);
    const std::string lag = program + "/Kv40RaceLag.dat";
    WriteFileBytes(lag, "\"Lag Behind\"\r\n");
    // All bits but the execute ones leave the file writable for everybody, while the folder below
    // lets only its owner add or remove names. The other user can thus change the file but cannot
    // put a temporary one beside it.
    fs::permissions(lag, fs::perms::all &
                             ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // The work is done as another user and its outcome comes back as one string, so both error
    // numbers are packed into it and compared together.
    const std::string result = test::AsOtherUser(65534, 65534, {}, [&] {
        std::string outcome =
            "lag mode: " + std::to_string(ErrorNumberOf([&] { WriteFileBytes(lag, "\"Lag First\"\r\n"); }));
        outcome += ", new file: " + std::to_string(ErrorNumberOf([&] {
                       WriteFileBytes(program + "/Kv40SpeedMultiplier.dat", "1\r\n");
                   }));
        return outcome;
    });
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix that says the user could not be changed.
    if (result.rfind("not run: ", 0) == 0)
        GTEST_SKIP() << result;
    EXPECT_EQ(result, "lag mode: 0, new file: " + std::to_string(errPermissionDenied));
    EXPECT_EQ(test::FileBytes(lag), "\"Lag First\"\r\n");
    // Neither a temporary file nor the refused new file may be in the folder.
    EXPECT_EQ(test::FolderNames(program), std::vector<std::string>{"Kv40RaceLag.dat"});
}

// A file shared through its group (root:users 0664) stays shared whoever saves it: the new file keeps the
// owner where the saver may give it (root), and the group and mode where he is a member of that group.
TEST(CommonTextFiles, AReplacedFileKeepsItsOwnerGroupAndMode) {
    const uid_t owner = 4321, saver = 1000;
    const gid_t users = 100, saversOwn = 1000;
    // Without root's rights the saver cannot give the file back to its old owner, so in the second
    // row the owner changes from 0 to 1000. Group 100 and the mode must still be carried over,
    // since a newly made file would otherwise normally get the saver's own group 1000.
    const struct {
        const char* what;
        bool asOwnerRoot; // saved by root; else by a member of the group
        uid_t fileOwner;
        fs::perms mode;
        uid_t expectedOwner;
    } cases[] = {
        {"saved by root", true, owner, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
         owner},
        {"saved by a member of the group", false, 0,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
             fs::perms::others_read,
         saver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (geteuid() != 0)
            GTEST_SKIP() << "only root may give files to other owners";
        TempFolder folder;
        const std::string shared = folder.File("shared");
        fs::create_directories(shared);
        // Open to everybody, so that the second saver can make a new file beside the old one.
        // Without this he could only write in place, and the old owner would stay.
        fs::permissions(shared, fs::perms::all);
        const std::string path = shared + "/Racers_all.txt";
        WriteFileBytes(path, "1000001 Anna\r\n");
        ASSERT_EQ(chown(path.c_str(), c.fileOwner, users), 0);
        fs::permissions(path, c.mode, fs::perm_options::replace);
        const std::string fresh = "1000001 Anna\r\n1000002 Ben\r\n";
        std::string result;
        if (c.asOwnerRoot) {
            result = std::to_string(ErrorNumberOf([&] { WriteFileBytes(path, fresh); }));
        } else {
            // The users group is passed as an additional group next to his own. Membership is what
            // allows an ordinary user to hand his new file to that group.
            result = test::AsOtherUser(saver, saversOwn, {saversOwn, users}, [&] {
                return std::to_string(ErrorNumberOf([&] { WriteFileBytes(path, fresh); }));
            });
        }
        ASSERT_EQ(result, "0");
        EXPECT_EQ(test::FileBytes(path), fresh);
        struct stat now {};
        ASSERT_EQ(stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_uid, c.expectedOwner);
        EXPECT_EQ(now.st_gid, users);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.mode);
        EXPECT_EQ(test::FolderNames(shared), std::vector<std::string>{"Racers_all.txt"});
    }
}

// The writers touch only regular files: a device (also behind a link), a named pipe or a link that leads
// round in a loop is refused with its error and left as it was. A link whose target is not there yet gets
// that target made, and stays a link. Only root may make a device node: elsewhere the device rows are left
// out and the rest still runs.
TEST(CommonTextFiles, WritersWriteOnlyWhereARegularFileIsOrNothingIs) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> write;
        std::string written; // what a link to a missing file names afterwards
    } writers[] = {
        {"replace", [](const std::string& path) { WriteFileBytes(path, "new\r\n"); }, "new\r\n"},
        {"append", [](const std::string& path) { WriteFileBytes(path, "line\r\n", true); }, "line\r\n"},
        {"overwrite the start", [](const std::string& path) { OverwriteFileStart(path, "rec"); }, "rec"},
    };
    // Collected over all writers and reported once at the end. A skip would hide that the pipe and
    // link checks did run.
    bool devicesLeftOut = false;
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        TempFolder folder;
        const std::string device = folder.File("zero");
        const bool withDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
        devicesLeftOut = devicesLeftOut || !withDevice;
        // The names stand in alphabetical order because the listing is compared as a sequence.
        // That is why the device link goes in front and the device itself at the end. They include
        // made.txt and missing-link, which come into being only in the last step of the round.
        std::vector<std::string> names = {"loop-a", "loop-b", "made.txt", "missing-link", "pipe"};
        if (withDevice) {
            fs::create_symlink(device, folder.File("device-link"));
            names.insert(names.begin(), "device-link");
            names.push_back("zero");
        }
        ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0666), 0);
        // The two links name each other, so following them never arrives at a file.
        fs::create_symlink("loop-b", folder.File("loop-a"));
        fs::create_symlink("loop-a", folder.File("loop-b"));

        if (withDevice) {
            EXPECT_EQ(ErrorNumberOf([&] { w.write(folder.File("device-link")); }), errDeviceUnavailable);
            EXPECT_EQ(ErrorNumberOf([&] { w.write(device); }), errDeviceUnavailable);
            struct stat info {};
            ASSERT_EQ(::stat(device.c_str(), &info), 0);
            // The right error is not enough: the node must still be a character device with the
            // same device number, not a regular file put in its place.
            EXPECT_TRUE(S_ISCHR(info.st_mode) && info.st_rdev == makedev(1, 5));
            EXPECT_TRUE(fs::is_symlink(folder.File("device-link")));
        }
        // An ordinary open of a pipe for writing waits until somebody reads from it, and nobody
        // does here. The writer has to recognise the pipe without such an open, or the test would
        // hang.
        EXPECT_EQ(ErrorNumberOf([&] { w.write(folder.File("pipe")); }), errDeviceUnavailable);
        EXPECT_EQ(ErrorNumberOf([&] { w.write(folder.File("loop-a")); }), errDeviceUnavailable);
        EXPECT_EQ(fs::symlink_status(folder.File("pipe")).type(), fs::file_type::fifo);
        EXPECT_TRUE(fs::is_symlink(folder.File("loop-a")) && fs::is_symlink(folder.File("loop-b")));

        // The link is made before its target exists. The writer must create made.txt where the
        // link points; even the overwriting one, which has no old bytes to keep, leaves exactly
        // its own text there.
        fs::create_symlink("made.txt", folder.File("missing-link"));
        EXPECT_EQ(ErrorNumberOf([&] { w.write(folder.File("missing-link")); }), 0);
        EXPECT_TRUE(fs::is_symlink(folder.File("missing-link")));
        EXPECT_EQ(test::FileBytes(folder.File("made.txt")), w.written);
        EXPECT_EQ(test::FolderNames(folder.path()), names);
    }
    if (devicesLeftOut)
        std::cout << "[   NOTE   ] no device node can be made here: the device rows were left out\n";
}

TEST(CommonTextFiles, AFolderIsNotReplacedByAFile) {
    TempFolder folder;
    const std::string path = folder.File("Data");
    fs::create_directories(path);
    // Writing to a folder's path is a permission error, unlike reading a part of it, which reports
    // a file not found. The listing afterwards shows that no temporary file was left beside the
    // folder.
    EXPECT_EQ(ErrorNumberOf([&] { WriteFileBytes(path, "x"); }), errPermissionDenied);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(test::FolderNames(folder.path()), std::vector<std::string>{"Data"});
}

} // namespace
} // namespace qv
