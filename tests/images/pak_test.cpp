#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "images/VfsPAK.h"
#include "tests/images/PakSamples.h"
#include "tests/images/Unprivileged.h"

using samples::Bytes;
using samples::PakEntry;
using samples::ToBytes;
namespace fs = std::filesystem;

namespace {

const Bytes kEmptyArchive = {0x50, 0x41, 0x43, 0x4B, 0x0C, 0, 0, 0, 0, 0, 0, 0};

class PakTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        samples::WriteFile(dir / name, bytes);
        return (dir / name).string();
    }
    samples::TempDir dir;
    TVfsPAK pak;
};

}  // namespace

TEST_F(PakTest, EmptyFileBecomesEmptyArchiveOnlyWhenWritable) {
    const std::string path = Write("empty.svz", {});
    EXPECT_THROW(
        {
            try {
                pak.Open(path, PakMode::ReadOnlyDenyWrite);
            } catch (const PakError& e) {
                EXPECT_NE(std::string(e.what()).find("write"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
                throw;
            }
        },
        PakError);
    EXPECT_FALSE(pak.IsOpen());
    EXPECT_EQ(samples::ReadFile(path).size(), 0u);

    EXPECT_TRUE(pak.Open(path, PakMode::ReadWriteDenyWrite));
    EXPECT_TRUE(pak.EntryNames().empty());
    EXPECT_EQ(samples::ReadFile(path), kEmptyArchive);
    // Once it holds the header it opens read-only as well.
    EXPECT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
}

TEST_F(PakTest, WrongMagicGivesFalseAndForgetsThePreviousArchive) {
    const std::string good = Write("good.svz", samples::BuildPak({{"About.txt", ToBytes("x")}}));
    for (const char* magic : {"pack", "PACk", "KCAP", "\0\0\0\0"}) {
        Bytes bytes;
        samples::PutHeader(bytes, 12, 0, magic);
        const std::string path = Write("bad.svz", bytes);
        ASSERT_TRUE(pak.Open(good, PakMode::ReadOnlyDenyWrite));
        EXPECT_FALSE(pak.Open(path, PakMode::ReadOnlyDenyWrite)) << magic;
        EXPECT_FALSE(pak.IsOpen());
        EXPECT_TRUE(pak.EntryNames().empty());
        EXPECT_FALSE(pak.Extract("About.txt").has_value());
    }
}

TEST_F(PakTest, FilesThatCannotBeOpenedOrAreTooShortFail) {
    std::vector<std::string> paths = {(dir / "missing.svz").string(), dir.Path().string()};
    for (std::size_t n = 1; n <= 11; ++n)
        paths.push_back(Write("short" + std::to_string(n), Bytes(n, 'P')));
    // The directory claims two records, the file holds one and a half.
    Bytes cut;
    samples::PutHeader(cut, 12, 256);
    samples::PutRecord(cut, "a", 0, 0);
    cut.resize(cut.size() + 64);
    paths.push_back(Write("cut.svz", cut));
    // A directory far larger than the file, and one at a negative offset.
    Bytes huge;
    samples::PutHeader(huge, 12, 0x7FFFFF80);
    paths.push_back(Write("huge.svz", huge));
    Bytes before;
    samples::PutHeader(before, -128, 128);
    samples::PutRecord(before, "a", 0, 0);
    paths.push_back(Write("before.svz", before));

    for (const std::string& path : paths) {
        for (PakMode mode : {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite}) {
            try {
                pak.Open(path, mode);
                ADD_FAILURE() << path << " opened";
            } catch (const PakError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
            EXPECT_FALSE(pak.IsOpen());
            EXPECT_TRUE(pak.EntryNames().empty());
        }
    }
    EXPECT_EQ(samples::ReadFile(dir / "short3"), Bytes(3, 'P'));
}

TEST_F(PakTest, DirectoryLengthCountsWholeRecordsOnly) {
    struct Case {
        std::int32_t dirLength;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{127, {}}, Case{200, {"one"}}, Case{256, {"one", "two"}},
                          Case{-128, {}}, Case{0, {}}}) {
        Bytes bytes;
        samples::PutHeader(bytes, 12, c.dirLength);
        samples::PutRecord(bytes, "one", 0, 4);
        samples::PutRecord(bytes, "two", 0, 4);
        ASSERT_TRUE(pak.Open(Write("d.svz", bytes), PakMode::ReadOnlyDenyWrite)) << c.dirLength;
        EXPECT_EQ(pak.EntryNames(), c.names) << c.dirLength;
        EXPECT_EQ(pak.EntryCount(), c.dirLength / 128);
    }
}

TEST_F(PakTest, NamesEndAtTheFirstNulOrAfter120Bytes) {
    const std::string longName(120, 'n');
    Bytes bytes;
    samples::PutHeader(bytes, 12, 256);
    samples::PutRecord(bytes, longName + "spill", 0, 4);  // cut at 120, no NUL
    std::string withTail("About.txt");
    withTail += '\0';
    withTail += "leftover bytes";
    samples::PutRecord(bytes, withTail, 0, 4);
    ASSERT_TRUE(pak.Open(Write("n.svz", bytes), PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.EntryNames(), (std::vector<std::string>{longName, "About.txt"}));
    EXPECT_EQ(pak.Extract(longName), Bytes({'P', 'A', 'C', 'K'}));
}

TEST_F(PakTest, ExtractFindsFirstMatchIgnoringCase) {
    // "Żółw.jpg" and "ŻÓŁW.JPG" in CP1250
    const std::string turtle = "\xAF\xF3\xB3w.jpg";
    const std::string turtleCaps = "\xAF\xD3\xA3W.JPG";
    const std::string path = Write("c.svz", samples::BuildPak({{"About.txt", ToBytes("first")},
                                                               {turtle, ToBytes("turtle")},
                                                               {"about.TXT", ToBytes("second")},
                                                               {"empty", {}}}));
    ASSERT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.Extract("ABOUT.TXT"), ToBytes("first"));
    EXPECT_EQ(pak.Extract(turtleCaps), ToBytes("turtle"));
    EXPECT_TRUE(pak.Contains("\xAF\xF3\xB3W.jpg"));
    EXPECT_FALSE(pak.Contains("zolw.jpg"));
    EXPECT_EQ(pak.ExtractEntry(2), ToBytes("second"));
    const auto empty = pak.Extract("EMPTY");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(pak.Extract("missing").has_value());
    EXPECT_FALSE(pak.Extract("About.tx").has_value());
}

TEST_F(PakTest, ReopeningAnEmptyArchiveForgetsTheFullOne) {
    const std::string full = Write("full.svz", samples::BuildPak({{"About.txt", ToBytes("zw_")}}));
    const std::string empty = Write("empty.svz", kEmptyArchive);
    ASSERT_TRUE(pak.Open(full, PakMode::ReadWriteDenyWrite));
    ASSERT_EQ(pak.EntryNames().size(), 1u);
    ASSERT_TRUE(pak.Open(empty, PakMode::ReadOnlyDenyWrite));
    EXPECT_TRUE(pak.EntryNames().empty());
    EXPECT_FALSE(pak.Extract("About.txt").has_value());
    EXPECT_THROW(pak.ExtractEntry(0), PakError);
}

TEST_F(PakTest, EntriesOutsideTheFileFailBeforeAllocating) {
    struct Case {
        std::int32_t offset, size;
        bool ok;
    };
    // The file is 12 + 8 data bytes + 128 directory bytes = 148 long.
    for (Case c : {Case{12, 8, true}, Case{140, 8, true}, Case{148, 0, true}, Case{141, 8, false},
                   Case{149, 0, false}, Case{-1, 4, false}, Case{12, -1, false},
                   Case{12, 0x7FFFFFFF, false}, Case{0x7FFFFFFF, 0x7FFFFFFF, false}}) {
        Bytes bytes;
        samples::PutHeader(bytes, 20, 128);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>('a' + i));
        samples::PutRecord(bytes, "e", c.offset, c.size);
        ASSERT_TRUE(pak.Open(Write("e.svz", bytes), PakMode::ReadOnlyDenyWrite));
        if (c.ok) {
            EXPECT_EQ(pak.Extract("e")->size(), static_cast<std::size_t>(c.size)) << c.offset;
        } else {
            EXPECT_THROW(pak.Extract("e"), PakError) << c.offset << " " << c.size;
            EXPECT_TRUE(pak.IsOpen());
        }
    }
}

TEST_F(PakTest, ReadersShareAnArchiveThatSomeoneWritingHolds) {
    const std::string path = Write("lock.svz", samples::BuildPak({{"a", ToBytes("1")}}));
    const PakMode modes[] = {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite};
    TVfsPAK other;
    // An archive with its header is only read, whatever the mode: readers share it.
    for (PakMode first : modes) {
        for (PakMode second : modes) {
            ASSERT_TRUE(pak.Open(path, first));
            EXPECT_TRUE(other.Open(path, second));
            EXPECT_EQ(other.Extract("A"), ToBytes("1"));
        }
    }
    // ... and keep cooperating writers out.
    const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_NE(::flock(writer, LOCK_EX | LOCK_NB), 0);
    pak.Close();
    other.Close();

    // A file that someone is writing is refused, in both modes.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    for (PakMode mode : modes) {
        try {
            pak.Open(path, mode);
            ADD_FAILURE() << "opened while being written";
        } catch (const PakError& e) {
            EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_FALSE(pak.IsOpen());
    }
    ::close(writer);
    EXPECT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
}

TEST_F(PakTest, ReadOnlyFileOpensInBothModesAndAnEmptyOneIsLeftAlone) {
    const Bytes archive = samples::BuildPak({{"About.txt", ToBytes("zw_")}});
    const std::string full = Write("full.svz", archive);
    const std::string empty = Write("empty.svz", {});
    fs::permissions(full, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(empty, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const std::string seen = samples::AsUnprivileged([&] {
        std::string out;
        TVfsPAK reader;
        for (PakMode mode : {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite}) {
            out += reader.Open(full, mode) ? "open:" : "not a pak:";
            out += reader.EntryNames().at(0) + " ";
        }
        try {
            reader.Open(empty, PakMode::ReadWriteDenyWrite);
            out += "empty opened";
        } catch (const PakError&) {
            out += "empty refused";
        }
        return out;
    });
    EXPECT_EQ(seen, "open:About.txt open:About.txt empty refused");
    EXPECT_EQ(samples::ReadFile(full), archive);
    EXPECT_TRUE(samples::ReadFile(empty).empty());
}

TEST_F(PakTest, LargeDirectoriesFindTheSameFirstMatch) {
    std::vector<PakEntry> entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back({"e" + std::to_string(i), ToBytes(std::to_string(i))});
    entries[10].name = "Dup\xB9";  // ...ą
    entries[60].name = "DUP\xA5";  // ...Ą
    ASSERT_TRUE(
        pak.Open(Write("large.svz", samples::BuildPak(entries)), PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.Extract("dup\xB9"), ToBytes("10"));
    EXPECT_EQ(pak.Extract("E99"), ToBytes("99"));
    EXPECT_TRUE(pak.Contains("e0"));
    EXPECT_FALSE(pak.Contains("e100"));
    EXPECT_FALSE(pak.Extract("e10").has_value());
    // A reopened archive is looked up afresh.
    entries[10].name = "other";
    ASSERT_TRUE(
        pak.Open(Write("large.svz", samples::BuildPak(entries)), PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.Extract("dup\xB9"), ToBytes("60"));
}
