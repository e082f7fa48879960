/*
 * Tests the command line's patch, apply and diff commands on IPS and BPS patches of a map. The
 * fixture builds a modded copy of a generated map that differs in four code bytes, one header byte
 * and the last byte. makePatch runs patch on the pair, and apply or diff then reads the result
 * against the map at mapPath; mapAsOriginal undoes what an earlier apply left. A refusal is
 * checked as one stderr line, exit code 2, empty stdout, and the map and its backup untouched.
 * FaultInjectingFiles makes writes fail, to check that apply restores the map from its backup.
 */
#include "CliFixture.h"

#include "mapfile/patches/BpsEncoder.h"
#include "platform/Crc32.h"

#include <filesystem>
#include <tuple>

namespace quarnet::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the CRC32 in the text form the expected messages quote, so a refusal can be matched with
// both checksums in it.
std::string crcOf(const Bytes& bytes)
{
    return patches::crcText(platform::crc32(bytes));
}

// A BPS patch around `body` (sizes, metadata, actions) for `source`, with
// its own CRC right, so that what is wrong is the body.
Bytes bpsWith(const Bytes& body, const Bytes& source)
{
    Bytes patch = {'B', 'P', 'S', '1'};
    patch.insert(patch.end(), body.begin(), body.end());
    // Appends the value least significant byte first, as BPS stores its checksums.
    const auto appendCrc = [&](std::uint32_t crc) {
        for (int i = 0; i < 4; ++i)
            patch.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    };
    // The source's CRC is given twice, the second standing for the target's. The patch's own CRC
    // is computed last, over everything appended before it. That check therefore passes, and any
    // refusal must come from the body.
    appendCrc(platform::crc32(source));
    appendCrc(platform::crc32(source));
    appendCrc(platform::crc32(patch));
    return patch;
}

// A map's size as a BPS number: 1690484.
const Bytes mapSizeNumber = {0x74, 0x15, 0xE6};

class TerrainPatch : public ::testing::Test {
protected:
    // Each of the four code bytes becomes code % 34 + 1, which lies in 1 to 34 and never equals
    // the code it replaces: 5 becomes 6 and 34 becomes 1. The tests can therefore count exactly 4
    // changed terrain blocks.
    TerrainPatch()
    {
        // Codes, a header byte and the file's last byte.
        for (const std::int32_t block : {1, 548, 100000, 211302})
            modded[codeAt(block)] = static_cast<std::uint8_t>(modded[codeAt(block)] % 34 + 1);
        // Offset 3 lies in the header; the failure test expects it to be the first patched byte
        // written.
        modded[3] = 0x00;
        // Makes patches reach the file's very end; the round trip counts this byte as one in the
        // records.
        modded.back() = 0x01;
    }

    // ORIGINAL and MODDED written, the map put back as ORIGINAL and its
    // backup removed.
    std::string makePatch(const std::string& name)
    {
        const std::string originalPath = dir.write("ORIGINAL.MPC", original);
        const std::string moddedPath = dir.write("MODDED.MPC", modded);
        const std::string patchPath = utf8FromPath(dir.path() / name);
        // patch picks IPS or BPS from the output name's extension, as PatchRefusesWhatItCantMake
        // checks.
        const CliRun run = runCli({"patch", originalPath, moddedPath, patchPath});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return patchPath;
    }
    void mapAsOriginal()
    {
        // An apply leaves the map patched and a .bak beside it. Both are undone so that the next
        // apply starts from the original and writes a fresh backup to check.
        dir.write("SANGO7.MPC", original);
        std::filesystem::remove(pathFromUtf8(mapPath + ".bak"));
    }
    bool backupExists() const { return std::filesystem::exists(pathFromUtf8(mapPath + ".bak")); }

    TempDir dir;
    Bytes original = cyclingMap();
    // Copied from original, which is initialised first; the constructor then edits it.
    Bytes modded = original;
    // Members initialise in declaration order, so dir and original exist before this write needs
    // them.
    std::string mapPath = dir.write("SANGO7.MPC", original);
};

TEST_F(TerrainPatch, RoundTripsInBothFormatsWhateverThePatchIsCalled)
{
    // MOD.BPS checks that an upper-case extension is accepted too.
    for (const std::string name : {"mod.ips", "mod.bps", "MOD.BPS"}) {
        SCOPED_TRACE(name);
        const std::string made = makePatch(name);
        // Renamed: apply knows a patch by its first bytes.
        const std::string patchPath = utf8FromPath(dir.path() / "received.dat");
        std::filesystem::rename(pathFromUtf8(made), pathFromUtf8(patchPath));
        mapAsOriginal();
        const CliRun run = runCli({"apply", mapPath, patchPath});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Only the name's suffix decides the expected format, so MOD.BPS expects BPS.
        const std::string format = name.ends_with("ips") ? "IPS" : "BPS";
        EXPECT_EQ(run.out, "Applied " + patchPath + " (" + format + ") to " + mapPath
                               + ": changed 4 terrain blocks and 2 other bytes (1 in the header, 1 in the records, "
                                 "0 after the records); the backup is " + mapPath + ".bak\n");
        EXPECT_EQ(TempDir::read(mapPath), modded);
        // The backup must hold the map as it was before the patch.
        EXPECT_EQ(TempDir::read(mapPath + ".bak"), original);
    }
}

TEST_F(TerrainPatch, PatchSaysWhatItWroteAndBpsNamesToolAndMap)
{
    const std::string originalPath = dir.write("ORIGINAL.MPC", original);
    const std::string moddedPath = dir.write("MODDED.MPC", modded);
    const std::string patchPath = utf8FromPath(dir.path() / "mod.bps");
    const CliRun run = runCli({"patch", originalPath, moddedPath, patchPath});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Bytes patch = TempDir::read(patchPath);
    EXPECT_EQ(run.out, "Wrote " + patchPath + ", " + std::to_string(patch.size()) + " bytes: the BPS patch that turns "
                           + originalPath + " into " + moddedPath + "\n");
    // The metadata names the original by its file name alone, not by its full path.
    EXPECT_EQ(patches::bpsMetadata(patch), "tool: quarnet-terrain\nmap: ORIGINAL.MPC\n");
}

TEST_F(TerrainPatch, PatchRefusesWhatItCantMake)
{
    const std::string originalPath = dir.write("ORIGINAL.MPC", original);
    Bytes longer = original;
    longer.push_back(0);
    const std::string longerPath = dir.write("LONGER.MPC", longer);
    // 16 << 20 plus 1 is 16777217 bytes, one past the offsets IPS's three-byte addresses can
    // reach.
    const std::string hugePath = dir.write("HUGE.MPC", Bytes((std::size_t {16} << 20) + 1, 0));
    const std::string out = utf8FromPath(dir.path() / "out.ips");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"patch", originalPath, longerPath, out},
         "ORIGINAL has 1690484 bytes and MODDED 1690485; a map's length never changes, so no patch is made"},
        {{"patch", originalPath, originalPath, utf8FromPath(dir.path() / "out.diff")},
         "OUT " + utf8FromPath(dir.path() / "out.diff") + " must end in .ips or .bps, the patch's format"},
        {{"patch", hugePath, hugePath, out},
         "IPS reaches only the first 16 MiB of a file, and this one has 16777217 bytes; make a BPS patch instead"},
        {{"patch", originalPath, utf8FromPath(dir.path() / "missing.MPC"), out}, "can't read MODDED "},
    };
    // Each refusal is one line on stderr and leaves no OUT file behind.
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind("quarnet-terrain patch: " + message, 0), 0u) << run.err;
        EXPECT_EQ(lineCount(run.err), 1u);
        EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(out)));
    }
    // Never over one of its own inputs, whatever it is called.
    const std::string mapAsPatch = dir.write("map.bps", original);
    // The original is written under a .bps name and also given as OUT. The extension check passes,
    // so the refusal must come from OUT naming an input.
    const CliRun run = runCli({"patch", mapAsPatch, originalPath, mapAsPatch});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(TempDir::read(mapAsPatch), original);
}

TEST_F(TerrainPatch, ABpsPatchForAnotherVersionOfTheFileIsRefusedWithBothCrcs)
{
    const std::string patchPath = makePatch("mod.bps");
    Bytes otherVersion = original;
    // Same length, one code changed: only the CRC32 tells the two versions apart.
    otherVersion[codeAt(7)] = 0x22;
    dir.write("SANGO7.MPC", otherVersion);
    const CliRun run = runCli({"apply", mapPath, patchPath});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "quarnet-terrain apply: " + patchPath
                           + ": the patch was made for another version of the file: it expects 1690484 bytes with "
                             "CRC32 " + crcOf(original) + ", and the file has 1690484 bytes with CRC32 "
                           + crcOf(otherVersion) + "; " + mapPath + " left as it was\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TempDir::read(mapPath), otherVersion);
    EXPECT_FALSE(backupExists());
}

TEST_F(TerrainPatch, AnIpsPatchForAnotherFileShowsAsAWallOfOtherBytes)
{
    // Made from a file of another layout: every byte but the code bytes differs.
    Bytes other(original.size());
    // Bytes where i % 8 == 4 are kept and all others are flipped by 0x10. The map's 1690484 bytes
    // hold 211310 such offsets, from 4 to 1690476, leaving 1479174 changed bytes: the count the
    // dry run reports.
    for (std::size_t i = 0; i < other.size(); ++i)
        other[i] = static_cast<std::uint8_t>(original[i] ^ (i % 8 == 4 ? 0x00 : 0x10));
    // The empty file only reserves the path; patch writes the patch over it.
    const std::string patchPath = dir.write("other.ips", Bytes {});
    const CliRun made = runCli({"patch", dir.write("A", original), dir.write("B", other), patchPath});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const CliRun run = runCli({"apply", mapPath, patchPath, "--dry-run"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, patchPath + " (IPS) would change 0 terrain blocks and 1479174 other bytes (60 in the "
                                   "header, 1479114 in the records, 0 after the records) in " + mapPath
                           + "; nothing written (--dry-run)\n");
    EXPECT_EQ(TempDir::read(mapPath), original);
    EXPECT_FALSE(backupExists());
}

TEST_F(TerrainPatch, DryRunChecksAndSummarisesAndWritesNothing)
{
    for (const std::string name : {"mod.ips", "mod.bps"}) {
        SCOPED_TRACE(name);
        const std::string patchPath = makePatch(name);
        mapAsOriginal();
        const CliRun run = runCli({"apply", mapPath, patchPath, "--dry-run"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("would change 4 terrain blocks and 2 other bytes"), std::string::npos) << run.out;
        EXPECT_EQ(TempDir::read(mapPath), original);
        EXPECT_FALSE(backupExists());
    }
    // apply also takes an edit list; with --dry-run it reports the one code it would write.
    const CliRun edits = runCli({"apply", mapPath, dir.write("edits.csv", bytesOf("548,05\n")), "--dry-run"});
    EXPECT_EQ(edits.out, "Would write 1 code into " + mapPath + "; nothing written (--dry-run)\n");
    EXPECT_EQ(TempDir::read(mapPath), original);
}

TEST_F(TerrainPatch, APatchThatChangesNothingTouchesNothing)
{
    // Set before makePatch writes MODDED, so the patch holds no change at all.
    modded = original;
    const std::string patchPath = makePatch("same.bps");
    const CliRun run = runCli({"apply", mapPath, patchPath});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, patchPath + " (BPS) changes nothing in " + mapPath + "; " + mapPath + " left as it was\n");
    EXPECT_FALSE(backupExists());
}

// Every bad patch: one line naming it and why, exit 2, the map byte for byte
// as it was and no backup.
TEST_F(TerrainPatch, BadPatchesAreRefusedAndChangeNothing)
{
    const Bytes goodBps = TempDir::read(makePatch("good.bps"));
    Bytes cutBps = goodBps;
    // Taking five bytes off the end cuts into the trailing CRCs.
    cutBps.resize(cutBps.size() - 5);
    Bytes damagedBps = goodBps;
    // One flipped bit, so the stored patch CRC no longer matches.
    damagedBps[20] ^= 0x01;
    const auto ips = [](const std::string& records) { return bytesOf("PATCH" + records + "EOF"); };
    // Builds BPS bodies. mapSizeNumber decodes as 116, plus 128, plus 21 × 128, plus 16384, plus
    // 102 × 16384, which is 1690484. The two size numbers take patch bytes 4 to 9, the metadata
    // length 0x80 (zero) is byte 10, and the action is byte 11.
    const auto joined = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An IPS record is a 3-byte offset and a 2-byte size, followed by that many bytes, or by a
    // 2-byte run length and one byte if the size is 0. Offset 0x19CB74 is 1690484, the map's size.
    // Offset 0x19CB73 with a run of 2 writes the last byte and one past it.
    struct Case {
        std::string name; // the patch file's
        Bytes patch;
        std::string refusal;
    };
    // In a BPS action, the low two bits choose the kind and the length is (value >> 2) + 1. So
    // 0x82 copies 1 byte from the source, and its offset 0x83 means −1 from position 0. 0x83
    // copies from the target, and its offset 0x80 means +0 at target position 0, which is not
    // written yet. In overflow.bps, ten bytes without the end bit push the number past 64 bits.
    const std::vector<Case> cases = {
        {"empty.ips", {}, "the patch is empty"},
        {"empty.bps", {}, "the patch is empty"},
        {"edits.ips", bytesOf("548,05\n"), "not a patch: it starts with neither \"PATCH\" (IPS) nor \"BPS1\" (BPS)"},
        {"cut.ips", bytesOf("PATCH\x00\x00\x44\x00"), "the patch is truncated: record 1 (patch byte 5) is cut short"},
        {"long-record.ips", ips(std::string("\x00\x00\x44\x00\x09", 5) + "ab"),
         "record 1 (patch byte 5) holds 9 bytes, which run past the patch's end"},
        {"past-end.ips", ips(std::string("\x19\xCB\x74\x00\x01", 5) + "x"),
         "record 1 (patch byte 5) writes 1 bytes at offset 1690484, past the end of the file's 1690484 bytes; a "
         "map's length never changes"},
        {"grows.ips", ips(std::string("\x19\xCB\x73\x00\x00\x00\x02x", 8)),
         "record 1 (patch byte 5) writes 2 bytes at offset 1690483, past the end"},
        {"cut.bps", cutBps, "the patch is damaged or truncated: its CRC32 is "},
        {"damaged.bps", damagedBps, "the patch is damaged or truncated: its CRC32 is "},
        {"overflow.bps", bpsWith({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, original),
         "the number at patch byte 4 overflows 64 bits"},
        {"outside-source.bps", bpsWith(joined(joined(mapSizeNumber, mapSizeNumber), {0x80, 0x82, 0x83}), original),
         "the action at patch byte 11 copies from outside the source"},
        {"outside-target.bps", bpsWith(joined(joined(mapSizeNumber, mapSizeNumber), {0x80, 0x83, 0x80}), original),
         "the action at patch byte 11 copies from a part of the target not yet written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string patchPath = dir.write(c.name, c.patch);
        // Both the plain run and the dry run must refuse in the same way.
        for (const std::string dryRun : {"", "--dry-run"}) {
            std::vector<std::string> arguments = {"apply", mapPath, patchPath};
            if (!dryRun.empty())
                arguments.push_back(dryRun);
            const CliRun run = runCli(arguments);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err.rfind("quarnet-terrain apply: " + patchPath + ": " + c.refusal, 0), 0u) << run.err;
            // Every refusal ends by saying the map was left as it was.
            EXPECT_TRUE(run.err.ends_with("; " + mapPath + " left as it was\n")) << run.err;
            EXPECT_EQ(lineCount(run.err), 1u);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(TempDir::read(mapPath), original);
            EXPECT_FALSE(backupExists());
        }
    }
}

// A refused write or flush, or bytes that read back otherwise than written:
// the file is restored byte for byte.
TEST_F(TerrainPatch, AFailureWhileWritingRestoresTheFile)
{
    const std::string patchPath = makePatch("mod.bps");
    using Operation = platform::FaultInjectingFiles::Operation;
    // The backup's flush comes before the map's.
    const std::vector<std::tuple<Operation, int, std::string>> cases = {
        {Operation::replaceByte, 1, "writing the patched bytes at offset 3 failed"},
        {Operation::flush, 2, "flushing " + mapPath + " failed"},
    };
    // A fresh fault injector for each case, so each run meets only its own single fault.
    for (const auto& [what, which, failure] : cases) {
        SCOPED_TRACE(failure);
        mapAsOriginal();
        platform::NativeFiles native;
        platform::FaultInjectingFiles files(native);
        // The number picks which call of that operation fails. replaceByte 1 is the first byte
        // written, at offset 3. flush 2 is the map's flush, since the backup's comes first.
        files.failOnce(what, which);
        const CliRun run = runCli({"apply", mapPath, patchPath}, files);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "quarnet-terrain apply: " + failure + "; " + mapPath
                               + " restored byte for byte from the backup " + mapPath + ".bak\n");
        // The map must come back byte for byte after either failure.
        EXPECT_EQ(TempDir::read(mapPath), original);
    }
}

// diff MAP PATCH lists, and draws, what the patch would change exactly as
// diff does for two maps, in every form, and writes nothing.
TEST_F(TerrainPatch, DiffOfAMapAndAPatchIsTheDiffOfTheTwoMaps)
{
    const std::string originalPath = dir.write("ORIGINAL.MPC", original);
    const std::string moddedPath = dir.write("MODDED.MPC", modded);
    const std::string mapsPicture = utf8FromPath(dir.path() / "maps.png");
    const std::string patchPicture = utf8FromPath(dir.path() / "patch.png");
    // Each patch is compared with the diff of ORIGINAL and MODDED in plain, --csv and --picture
    // form; stdout and stderr must match exactly.
    for (const std::string name : {"mod.ips", "mod.bps"}) {
        SCOPED_TRACE(name);
        const std::string patchPath = makePatch(name);
        for (const std::string option : {"", "--csv", "--picture"}) {
            SCOPED_TRACE(option);
            std::vector<std::string> ofMaps = {"diff", originalPath, moddedPath};
            std::vector<std::string> ofPatch = {"diff", mapPath, patchPath};
            if (option == "--csv") {
                ofMaps.push_back(option);
                ofPatch.push_back(option);
            } else if (option == "--picture") {
                ofMaps.insert(ofMaps.end(), {option, mapsPicture});
                ofPatch.insert(ofPatch.end(), {option, patchPicture});
            }
            const CliRun maps = runCli(ofMaps);
            const CliRun patched = runCli(ofPatch);
            EXPECT_EQ(patched.exitCode, 1);
            EXPECT_EQ(patched.out, maps.out);
            EXPECT_EQ(patched.err, maps.err);
            EXPECT_NE(patched.out.find("548"), std::string::npos);
            if (option == "--picture") {
                // Checked as non-empty first, so two empty pictures can't pass as equal.
                EXPECT_FALSE(TempDir::read(patchPicture).empty());
                EXPECT_EQ(TempDir::read(patchPicture), TempDir::read(mapsPicture));
            }
        }
    }
    // diff given a patch never writes the map.
    EXPECT_EQ(TempDir::read(mapPath), original);

    // Four bytes are only the magic, while the trailing checksums alone need twelve more.
    const CliRun wrong = runCli({"diff", mapPath, dir.write("bad.bps", bytesOf("BPS1"))});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err, "quarnet-terrain diff: " + utf8FromPath(dir.path() / "bad.bps")
                             + ": the patch is truncated: 4 bytes are too few for a BPS patch's header and checksums\n");
}

} // namespace
} // namespace quarnet::testing
