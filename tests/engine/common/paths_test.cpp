/*
 * Checks how program names with backslashes, drive letters and any letter case are turned into
 * real paths on a file system that tells cases apart. Each fixture test gets a fresh folder tree,
 * resolves names against it and compares the result with the spelling on disk. The remaining tests
 * need no files and check the name helpers alone.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

// A program folder under the system's temporary folder, with entries whose case differs from the names
// the program uses; removed at the end.
class CommonPath : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, whatever other test runs use at the same time.
        std::string pattern = (fs::temp_directory_path() / "qv-common-paths-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in this very buffer, so root_ is taken from
        // it only afterwards. If it fails, the assertion leaves SetUp with root_ still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        root_ = pattern;
        // The folders must come first: opening a file for writing does not create its parent
        // folders.
        fs::create_directories(root_ + "/Data/Results");
        fs::create_directories(root_ + "/KsSound");
        Write("Data/Sum-X.txt", "12345");
        Write("KsSound/KSSounds.dat", "");
        Write("KsSound/école.wav", "");
        Write("KsSound/Café Żółw.wav", "");
        Write("Kv40Settings.DAT", "");
        // Names differing only in case: the exact one wins, else the first in byte order.
        Write("Data/abc.txt", "");
        Write("Data/ABC.txt", "");
        Write("Data/Abc.TXT", "");
    }
    void TearDown() override {
        std::error_code ec;
        // The error code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a test asks for its length.
        std::ofstream(root_ + "/" + name, std::ios::binary) << content;
    }
    std::string root_;
};

// Parts are matched from the left, and repeated separators count as one. After the first part that
// is not found, the rest stays as written: "missing\data\sum-x.txt" keeps its lower-case "data"
// although Data exists in the root. For "aBc.txt" no exact name exists, and ABC.txt wins because
// capitals sort before small letters in byte order.
TEST_F(CommonPath, MatchesEachPartWithoutRegardToCase) {
    const struct {
        const char* name;
        const char* expected; // relative to the folder
    } cases[] = {
        {"\\data\\sum-x.txt", "Data/Sum-X.txt"},
        {"DATA\\SUM-X.TXT", "Data/Sum-X.txt"},
        {"kssound\\kssounds.dat", "KsSound/KSSounds.dat"},
        {"kv40settings.dat", "Kv40Settings.DAT"},
        {"data\\results\\", "Data/Results/"},
        {"data\\\\results\\\\\\x.txt", "Data/Results/x.txt"},
        {"Data/Sum-X.txt", "Data/Sum-X.txt"},
        {"data\\New File.txt", "Data/New File.txt"},
        {"missing\\data\\sum-x.txt", "missing/data/sum-x.txt"},
        {"data\\sum-x.txt\\inside", "Data/Sum-X.txt/inside"},
        {"data\\abc.txt", "Data/abc.txt"},
        {"data\\ABC.txt", "Data/ABC.txt"},
        {"data\\aBc.txt", "Data/ABC.txt"},
        {"data\\abc.TXT", "Data/ABC.txt"},
        {"data\\Abc.TXT", "Data/Abc.TXT"},
        // Names are UTF-8: accented letters match in either case.
        {"kssound\\École.wav", "KsSound/école.wav"},
        {"KSSOUND\\CAFÉ ŻÓŁW.WAV", "KsSound/Café Żółw.wav"},
        {"kssound\\cafe zolw.wav", "KsSound/cafe zolw.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveInFolder(root_, c.name), root_ + "/" + c.expected);
    }
}

TEST_F(CommonPath, FolderWithTrailingSlashIsNotDoubled) {
    EXPECT_EQ(ResolveInFolder(root_ + "/", "data\\sum-x.txt"), root_ + "/Data/Sum-X.txt");
    // An empty name gives the folder itself, with no slash added.
    EXPECT_EQ(ResolveInFolder(root_, ""), root_);
}

TEST_F(CommonPath, FullPathsAreNotJoinedToTheFolder) {
    std::string backslashed = root_;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const std::string expected = root_ + "/Data/Sum-X.txt";
    EXPECT_EQ(ResolveInFolder("/elsewhere", root_ + "/data/SUM-X.TXT"), expected);
    // The drive letter is dropped and the rest is resolved from the root of the file system;
    // "/elsewhere" must not show up in the result.
    EXPECT_EQ(ResolveInFolder("/elsewhere", "C:" + backslashed + "\\data\\sum-x.txt"), expected);
    EXPECT_EQ(ResolvePath(root_ + "/DATA/sum-x.txt"), expected);
    EXPECT_EQ(ResolvePath("d:" + backslashed + "\\DATA\\sum-x.txt"), expected);
}

// A leading backslash alone does not make a path full, since names such as "\data\sum-x.txt" are
// meant relative to the program folder; a leading slash does. A drive counts only at the very
// start.
TEST(CommonPathNames, FullPathNames) {
    const struct {
        const char* name;
        bool full;
    } cases[] = {
        {"C:\\x", true}, {"c:", true}, {"/x", true}, {"\\x", false},
        {"x", false},    {"", false},  {"c", false}, {"data\\c:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFullPath(c.name), c.full);
    }
}

// No case matching happens here, so "sum-x.txt" is not found and a name has to be resolved first.
// -1 means no such file or a folder, which keeps it apart from the 0 of an empty file.
TEST_F(CommonPath, FileLengthOnlyForFiles) {
    EXPECT_EQ(FileLength(root_ + "/Data/Sum-X.txt"), 5);
    EXPECT_EQ(FileLength(root_ + "/KsSound/KSSounds.dat"), 0);
    EXPECT_EQ(FileLength(root_ + "/Data/sum-x.txt"), -1);
    EXPECT_EQ(FileLength(root_ + "/Data"), -1);
    EXPECT_EQ(FileLength(root_ + "/missing/x.txt"), -1);
    EXPECT_TRUE(FolderExists(root_ + "/Data"));
    EXPECT_FALSE(FolderExists(root_ + "/Data/Sum-X.txt"));
    EXPECT_FALSE(FolderExists(root_ + "/missing"));
}

TEST(CommonPathNames, CaseBlindTextHelpers) {
    // A lone \xc9 byte is not valid UTF-8 and must pass through unchanged.
    EXPECT_EQ(LowerCaseText("Sum-X.TXT \xc9"), "sum-x.txt \xc9");
    EXPECT_TRUE(EqualsNoCase("KSSounds.dat", "kssounds.DAT"));
    EXPECT_FALSE(EqualsNoCase("abc", "abd"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualsNoCase("[", "{")); // 0x5B and 0x7B differ only in the case bit
}

} // namespace
} // namespace qv
