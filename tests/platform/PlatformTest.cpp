/*
 * Exercises the platform layer directly. NativeFiles hands out nonzero file numbers from open and
 * openForReading, and the byte, range, length and flush calls all go through such a number; after
 * closeAll, each of those calls the tests make fails. Whole-file reads and replacements name their
 * file by path and report why they failed through a FileFault. Table-driven checks cover GBK
 * conversion both ways, lenient and strict number parsing, and decimal and hex formatting. The
 * last tests find the running test program's folder and the demo map below it. Every test builds
 * its own TempDir, so no file carries over from one test to the next.
 */
#include "platform/DataFiles.h"
#include "platform/ExecutableDirectory.h"
#include "platform/NativeFiles.h"
#include "platform/NumberText.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <limits>
#include <optional>

namespace quarnet::platform {
namespace {

using testing::TempDir;
using testing::pathFromUtf8;
using testing::utf8FromPath;

// Reads and writes go straight to the file through the number that open returns. A number above
// zero means the open succeeded, and length reports the size in bytes.
TEST(NativeFiles, ReadsAndReplacesSingleBytesInPlace)
{
    TempDir dir;
    const std::string path = dir.write("map", {10, 11, 12, 13});
    NativeFiles files;
    const FileNumber number = files.open(path);
    ASSERT_GT(number, 0);
    EXPECT_EQ(files.length(number), 4);

    std::uint8_t byte = 0;
    ASSERT_TRUE(files.readByte(number, 2, byte));
    EXPECT_EQ(byte, 12);
    // replaceByte overwrites one byte that already exists: offset 2 holds 12 before the call and
    // 0x22 after it.
    ASSERT_TRUE(files.replaceByte(number, 2, 0x22));
    ASSERT_TRUE(files.flush(number));
    // Unbuffered: another reader sees the byte at once.
    EXPECT_EQ(TempDir::read(path), (std::vector<std::uint8_t> {10, 11, 0x22, 13}));

    // Nothing at or past the end, or before the start; the file never grows.
    EXPECT_FALSE(files.readByte(number, 4, byte));
    // A negative offset is refused in the same way as one at or past the end.
    EXPECT_FALSE(files.readByte(number, -1, byte));
    EXPECT_FALSE(files.replaceByte(number, 4, 1));
    EXPECT_FALSE(files.replaceByte(number, 1000, 1));
    EXPECT_FALSE(files.replaceByte(number, -1, 1));
    EXPECT_EQ(files.length(number), 4);
    EXPECT_EQ(TempDir::read(path), (std::vector<std::uint8_t> {10, 11, 0x22, 13}));

    // closeAll invalidates every number handed out. After it, each call on the old number fails,
    // and length returns -1 instead of a size.
    files.closeAll();
    EXPECT_FALSE(files.readByte(number, 0, byte));
    EXPECT_FALSE(files.replaceByte(number, 0, 1));
    EXPECT_FALSE(files.flush(number));
    EXPECT_EQ(files.length(number), -1);
    files.closeAll(); // harmless twice
}

// readBytes fills the buffer from the offset and returns how many bytes it read. It returns fewer
// than asked when the file ends inside the range, 0 at or past the end, and -1 for a negative
// offset or a number that is not open.
TEST(NativeFiles, ReadsARangeUpToTheFilesEnd)
{
    TempDir dir;
    const std::string path = dir.write("map", {1, 2, 3, 4, 5});
    NativeFiles files;
    const FileNumber number = files.open(path);
    ASSERT_GT(number, 0);

    struct Case {
        std::int64_t offset;
        std::size_t size;
        std::int64_t expected;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {0, 5, 5, {1, 2, 3, 4, 5}},
        {1, 3, 3, {2, 3, 4}},
        {3, 4, 2, {4, 5}},     // the file ends inside the range
        {5, 2, 0, {}},         // at the end
        {100, 2, 0, {}},       // past the end
        {-1, 2, -1, {}},       // before the start
    };
    for (const Case& c : cases) {
        // The buffer is prefilled with 0xEE so that bytes the call does not write stand out; only
        // the first got bytes are compared.
        std::vector<std::uint8_t> buffer(c.size, 0xEE);
        const std::int64_t got = files.readBytes(number, c.offset, buffer);
        EXPECT_EQ(got, c.expected) << "offset " << c.offset;
        // A result of 0 or -1 means nothing was read, so the buffer is not checked in those cases.
        if (got > 0) {
            buffer.resize(static_cast<std::size_t>(got));
            EXPECT_EQ(buffer, c.bytes) << "offset " << c.offset;
        }
    }
    std::vector<std::uint8_t> buffer(2);
    // number + 1 was never handed out, so reading through it gives -1, just as a closed number
    // does.
    EXPECT_EQ(files.readBytes(number + 1, 0, buffer), -1);
    files.closeAll();
    EXPECT_EQ(files.readBytes(number, 0, buffer), -1);
}

TEST(NativeFiles, OffsetsBeyond32BitsAreNotCut)
{
    TempDir dir;
    const std::string path = dir.write("sparse", {0x55});
    // far is 2^32 + 1 = 4294967297, whose low 32 bits equal 1. An offset cut to 32 bits would land
    // on offset 1 instead.
    const std::int64_t far = (std::int64_t {1} << 32) + 1;
    // Growing the file to far + 1 bytes leaves the new range zero-filled, so offset 1 reads 0
    // unless the write at far lands there.
    std::filesystem::resize_file(testing::pathFromUtf8(path), static_cast<std::uintmax_t>(far + 1));
    NativeFiles files;
    const FileNumber number = files.open(path);
    ASSERT_GT(number, 0);
    EXPECT_EQ(files.length(number), far + 1);
    ASSERT_TRUE(files.replaceByte(number, far, 0x07));
    std::uint8_t byte = 0;
    ASSERT_TRUE(files.readByte(number, far, byte));
    EXPECT_EQ(byte, 0x07);
    // Offset 1, the same low 32 bits, is untouched.
    ASSERT_TRUE(files.readByte(number, 1, byte));
    EXPECT_EQ(byte, 0);
    ASSERT_TRUE(files.readByte(number, 0, byte));
    EXPECT_EQ(byte, 0x55);
}

// open returns 0 for anything that is not an existing regular file, and it never creates the
// missing path.
TEST(NativeFiles, OpensOnlyExistingRegularFiles)
{
    TempDir dir;
    NativeFiles files;
    const auto missing = dir.path() / "missing";
    EXPECT_EQ(files.open(utf8FromPath(missing)), 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(files.open(utf8FromPath(dir.path())), 0);
    EXPECT_EQ(files.open(""), 0);
    // The three-byte string with a NUL inside it is refused as a whole.
    EXPECT_EQ(files.open(std::string("a\0b", 3)), 0);
}

// Each open gets a fresh nonzero number, even for a path that is already open, and both numbers
// reach the same bytes on disk.
TEST(NativeFiles, NumbersAreNeverZeroAndNeverShared)
{
    TempDir dir;
    const std::string path = dir.write("map", {1});
    NativeFiles files;
    const FileNumber a = files.open(path);
    const FileNumber b = files.open(path);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    ASSERT_TRUE(files.replaceByte(a, 0, 9));
    std::uint8_t byte = 0;
    ASSERT_TRUE(files.readByte(b, 0, byte)); // shared: both see the same file
    EXPECT_EQ(byte, 9);
}

// pathKind sorts paths into regularFile, other (a folder here) and none. exists accepts the folder
// too.
TEST(NativeFiles, TellWhatAPathNamesAndWhenItWasWritten)
{
    TempDir dir;
    NativeFiles files;
    const std::string file = dir.write("a.png", {1, 2});
    const std::string missing = utf8FromPath(dir.path() / "missing");
    EXPECT_EQ(files.pathKind(file), PathKind::regularFile);
    EXPECT_EQ(files.pathKind(utf8FromPath(dir.path())), PathKind::other);
    EXPECT_EQ(files.pathKind(missing), PathKind::none);
    EXPECT_TRUE(files.exists(utf8FromPath(dir.path())));
    EXPECT_FALSE(files.exists(missing));

    const auto at = std::filesystem::last_write_time(pathFromUtf8(file));
    const std::string later = dir.write("b.png", {3});
    // The second file's time is set 2 seconds after the first's, so the comparison does not depend
    // on how finely the file system records write times.
    std::filesystem::last_write_time(pathFromUtf8(later), at + std::chrono::seconds(2));
    ASSERT_TRUE(files.lastWriteTime(file));
    ASSERT_TRUE(files.lastWriteTime(later));
    EXPECT_GT(*files.lastWriteTime(later), *files.lastWriteTime(file));
    // A missing path has no write time, so the optional is empty.
    EXPECT_EQ(files.lastWriteTime(missing), std::nullopt);

    // isSameFile compares the files that are named, not the path text: a path through "." matches,
    // and two missing paths never do.
    EXPECT_TRUE(files.isSameFile(file, utf8FromPath(dir.path() / "." / "a.png")));
    EXPECT_FALSE(files.isSameFile(file, later));
    EXPECT_FALSE(files.isSameFile(missing, missing));
}

// Both whole-file calls report the reason they failed through the FileFault passed in. The tests
// read that fault only after a false return.
TEST(NativeFiles, WholeFilesReadAndReplaced)
{
    TempDir dir;
    NativeFiles files;
    const std::string file = dir.write("out.bps", {1, 2, 3});
    FileFault fault = FileFault::none;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(files.readWholeFile(file, bytes, fault));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t> {1, 2, 3}));
    EXPECT_FALSE(files.readWholeFile(utf8FromPath(dir.path() / "missing"), bytes, fault));
    EXPECT_EQ(fault, FileFault::missing);
    EXPECT_FALSE(files.readWholeFile(utf8FromPath(dir.path()), bytes, fault));
    EXPECT_EQ(fault, FileFault::notRegular);

    // Replaced whole, by a new file renamed over it; a name left behind by
    // a stopped program is passed over and stays.
    const std::string stale = dir.write("out.bps.new", {9});
    // The replacement is shorter than the old contents, so replacing the whole file must drop the
    // third byte.
    const std::vector<std::uint8_t> replacement {4, 5};
    ASSERT_TRUE(files.replaceWholeFile(file, replacement, fault));
    EXPECT_EQ(TempDir::read(file), replacement);
    EXPECT_EQ(TempDir::read(stale), (std::vector<std::uint8_t> {9}));
    // After the rename, no out.bps.new1 is left beside the result.
    EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(file + ".new1")));
    const std::string created = utf8FromPath(dir.path() / "new.png");
    // replaceWholeFile also creates a file that did not exist yet.
    ASSERT_TRUE(files.replaceWholeFile(created, replacement, fault));
    EXPECT_EQ(TempDir::read(created), replacement);
    // A folder is not replaced.
    EXPECT_FALSE(files.replaceWholeFile(utf8FromPath(dir.path()), replacement, fault));
    EXPECT_EQ(fault, FileFault::notCreatable);
    // A missing parent folder is refused with the same fault as a folder target.
    EXPECT_FALSE(files.replaceWholeFile(utf8FromPath(dir.path() / "no" / "x.png"), replacement, fault));
    EXPECT_EQ(fault, FileFault::notCreatable);
}

// openForReading gives a number just as open does, but replaceByte through it fails and the bytes
// stay 1, 2. A folder gives 0, with the fault set to notRegular.
TEST(NativeFiles, FilesOpenedForReadingAreNeverWritten)
{
    TempDir dir;
    NativeFiles files;
    const std::string file = dir.write("map", {1, 2});
    FileFault fault = FileFault::none;
    const FileNumber number = files.openForReading(file, fault);
    ASSERT_GT(number, 0);
    EXPECT_FALSE(files.replaceByte(number, 0, 7));
    EXPECT_EQ(TempDir::read(file), (std::vector<std::uint8_t> {1, 2}));
    EXPECT_EQ(files.openForReading(utf8FromPath(dir.path()), fault), 0);
    EXPECT_EQ(fault, FileFault::notRegular);
}

// Each pair is checked in both directions, so every listed GBK text must decode to exactly the
// UTF-8 text it came from.
TEST(TextCodec, GbkBothWays)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"44", "44"},
        {"～", "\xA1\xAB"},
        {"西凉", "\xCE\xF7\xC1\xB9"},
        {"当前地形:", "\xB5\xB1\xC7\xB0\xB5\xD8\xD0\xCE:"},
        {"！", "\xA3\xA1"},
        {"€", "\x80"},
    };
    for (const auto& [utf8, gbk] : cases) {
        EXPECT_EQ(utf8ToGbk(utf8), gbk) << utf8;
        EXPECT_EQ(gbkToUtf8(gbk), utf8) << utf8;
    }
    // GBK's user-defined area survives the round trip.
    const std::string userDefined = "\xFE\xFE\xAA\xA1";
    EXPECT_EQ(utf8ToGbk(gbkToUtf8(userDefined)), userDefined);
    // What GBK lacks becomes one "?" per character.
    EXPECT_EQ(utf8ToGbk("a🗺b"), "a?b");
    // A lead byte takes the next byte as its trail whenever that can be one,
    // an ASCII letter included: 81 41 is 丄.
    EXPECT_EQ(gbkToUtf8("\x81" "A"), "丄");
    // Broken input is replaced, never passed through raw.
    EXPECT_EQ(utf8ToGbk("\xFF" "4"), "?4");
    // A lead byte cut off at the end of one text never pairs with the first
    // byte of the next: 81 40 would be one character.
    const std::string cut = gbkToUtf8("A" "\x81");
    // Only the first character is compared; what becomes of the cut-off lead byte is not checked.
    EXPECT_EQ(cut.substr(0, 1), "A");
    // Decoding "@" on its own in a separate call shows that no pending lead byte carries over from
    // the previous call.
    EXPECT_EQ(gbkToUtf8("\x40"), "@");
}

// decimalIntegerValue reads like atoi: leading spaces, an optional sign, then digits up to the
// first non-digit. No digits gives 0, and values outside int32 clamp to its limits, so 2147483648
// becomes 2147483647.
TEST(NumberText, DecimalIntegerValue)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"", 0},        {"0", 0},          {"519", 519},   {"00519", 519}, {" 12", 12},
        {"-7", -7},     {"+7", 7},         {"12abc", 12},  {"abc", 0},     {"-", 0},
        {"1 2", 1},     {"17471", 17471},  {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<std::int32_t>::max()},
        {"99999999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {"１２", 0}, // full-width digits are not digits
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(decimalIntegerValue(text), value) << '"' << text << '"';
}

// numericValue is strict: apart from surrounding spaces, the whole text must be one finite decimal
// number. So "2x", hex, "inf", "nan" and the overflowing 1e999 all give no value.
TEST(NumberText, NumericValue)
{
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"1", 1.0},  {"2.9", 2.9},   {" 3 ", 3.0},     {"+4", 4.0},   {"-1", -1.0},
        {"0.5", 0.5}, {".5", 0.5},   {"1e2", 100.0},  {"", std::nullopt}, {" ", std::nullopt},
        {"abc", std::nullopt},       {"2x", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt},       {"1e999", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(numericValue(text), value) << '"' << text << '"';
}

// hexText prints uppercase digits with no leading zeros, using only the low 32 bits: 2^32 + 0x44
// prints as 44, and -1 prints as FFFFFFFF.
TEST(NumberText, DecimalAndHexText)
{
    EXPECT_EQ(decimalText(0), "0");
    EXPECT_EQ(decimalText(-42), "-42");
    EXPECT_EQ(decimalText(1690476), "1690476");
    EXPECT_EQ(hexText(0), "0");
    EXPECT_EQ(hexText(76), "4C");
    EXPECT_EQ(hexText(1690476), "19CB6C");
    EXPECT_EQ(hexText(0xFFFFFFFF), "FFFFFFFF");
    EXPECT_EQ(hexText((std::int64_t {1} << 32) + 0x44), "44"); // low 32 bits
    EXPECT_EQ(hexText(-1), "FFFFFFFF");
}

// executableDirectory gives the running program's folder with no trailing separator, so joining it
// with the program's file name names a file that exists.
TEST(ExecutableDirectory, HoldsThisTestProgram)
{
    const std::string directory = executableDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '/');
    EXPECT_NE(directory.back(), '\\');
#ifdef _WIN32
    const char* program = "quarnet_mapfile_tests.exe";
#else
    const char* program = "quarnet_mapfile_tests";
#endif
    EXPECT_TRUE(std::filesystem::exists(testing::pathFromUtf8(joinPath(directory, program))));
}

// The demo beside the program is named only while no map lies there itself.
TEST(DataFiles, TheDemoMapInTheProgramsDemoFolder)
{
    // findDemoMap is given the temporary folder. It names demo/SANGO7.MPC below that folder only
    // once that file exists.
    testing::TempDir dir;
    const std::string program = testing::utf8FromPath(dir.path());
    EXPECT_EQ(findDemoMap(program), std::nullopt);
    std::filesystem::create_directory(dir.path() / "demo");
    // A demo folder with no map in it is not enough.
    EXPECT_EQ(findDemoMap(program), std::nullopt);
    const std::string demo = joinPath(joinPath(program, "demo"), "SANGO7.MPC");
    std::ofstream(testing::pathFromUtf8(demo)) << "map";
    EXPECT_EQ(findDemoMap(program), demo);
    // A SANGO7.MPC lying directly in the program folder makes findDemoMap return nothing again.
    dir.write("SANGO7.MPC", {1, 2, 3});
    EXPECT_EQ(findDemoMap(program), std::nullopt);
}

} // namespace
} // namespace quarnet::platform
