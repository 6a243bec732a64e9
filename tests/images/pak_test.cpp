/*
 * Checks TVfsPAK, the archive reader, on files built byte by byte: a 12-byte header with the
 * magic, directory offset and directory length, then records of 128 bytes that hold a name, an
 * offset and a size. Open reads the header and directory and takes a lock; Extract, ExtractEntry
 * and Contains then work from that directory until Close or the next Open. Open answers in three
 * ways: true, false for a wrong magic, or PakError for a file it cannot use. The fixture keeps one
 * reader per test and opens it repeatedly, so traces of an earlier archive would show.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The magic, then offset 12 and length 0 as little-endian numbers: the directory begins where the
// file ends and holds nothing.
const Bytes kEmptyArchive = {0x50, 0x41, 0x43, 0x4B, 0x0C, 0, 0, 0, 0, 0, 0, 0};

class PakTest : public ::testing::Test {
protected:
    // Returns the full path for Open. Loops write the same name again to replace the file of the
    // round before.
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
    // The inner catch looks at the message and throws the same exception on, so that the outer
    // macro can still check its type.
    EXPECT_THROW(
        {
            try {
                pak.Open(path, PakMode::ReadOnlyDenyWrite);
            } catch (const PakError& e) {
                EXPECT_NE(std::string(e.what()).find("zapisać"), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
                throw;
            }
        },
        PakError);
    EXPECT_FALSE(pak.IsOpen());
    // The refused open must leave the file at zero bytes, or the next step would not start from an
    // empty file.
    EXPECT_EQ(samples::ReadFile(path).size(), 0u);

    // An empty file is a valid pack once its header is written, which needs the read-write mode.
    // Open then succeeds with no entries.
    EXPECT_TRUE(pak.Open(path, PakMode::ReadWriteDenyWrite));
    EXPECT_TRUE(pak.EntryNames().empty());
    EXPECT_EQ(samples::ReadFile(path), kEmptyArchive);
    // Once it holds the header it opens read-only as well.
    EXPECT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
}

// The header goes only into a file of this one name: a link leads anywhere (an empty marker file
// of someone's, restored from an archive), a hard-linked file has names elsewhere. Root is not
// spared: neither check is a permission.
TEST_F(PakTest, AnEmptyPackThroughALinkOrWithOtherNamesIsNeverWritten) {
    const fs::path outside = dir / "outside";
    fs::create_directory(outside);
    samples::WriteFile(outside / "__init__.py", {});
    samples::WriteFile(outside / "marker", {});
    fs::create_symlink(outside / "__init__.py", dir / "linked.svz");
    fs::create_hard_link(outside / "marker", dir / "hard.svz");
    const std::string full = Write("full.svz", samples::BuildPak({{"About.txt", ToBytes("zw_")}}));
    fs::create_symlink(full, dir / "tofull.svz");

    for (const char* name : {"linked.svz", "hard.svz"}) {
        // The mode makes no difference: read-only may not write at all, and read-write may not
        // write to these two files.
        for (PakMode mode : {PakMode::ReadWriteDenyWrite, PakMode::ReadOnlyDenyWrite}) {
            try {
                pak.Open((dir / name).string(), mode);
                ADD_FAILURE() << name << " opened";
            } catch (const PakError& e) {
                EXPECT_NE(std::string(e.what()).find("zapisać"), std::string::npos) << e.what();
            }
            EXPECT_FALSE(pak.IsOpen());
        }
    }
    for (const char* name : {"__init__.py", "marker"})
        EXPECT_EQ(fs::file_size(outside / name), 0u) << name;
    EXPECT_TRUE(fs::is_symlink(dir / "linked.svz"));
    // The count stays 2, for marker and hard.svz. Writing a new file and renaming it over hard.svz
    // would bring it down to 1.
    EXPECT_EQ(fs::hard_link_count(dir / "hard.svz"), 2u);
    // A link to a pack is read as the pack.
    ASSERT_TRUE(pak.Open((dir / "tofull.svz").string(), PakMode::ReadWriteDenyWrite));
    // A link is refused only when the header would have to be written. Here the target already has
    // one, so it is merely read.
    EXPECT_EQ(pak.Extract("About.txt"), ToBytes("zw_"));
}

TEST_F(PakTest, WrongMagicGivesFalseAndForgetsThePreviousArchive) {
    const std::string good = Write("good.svz", samples::BuildPak({{"About.txt", ToBytes("x")}}));
    // The magic is compared exactly, in case and in order: one small letter or the reversed word
    // is enough to fail.
    for (const char* magic : {"pack", "PACk", "KCAP", "\0\0\0\0"}) {
        Bytes bytes;
        samples::PutHeader(bytes, 12, 0, magic);
        const std::string path = Write("bad.svz", bytes);
        // The good archive is opened again on every round, so there is a directory to forget each
        // time.
        ASSERT_TRUE(pak.Open(good, PakMode::ReadOnlyDenyWrite));
        // A complete header with another magic is an answer, not an error: Open returns false and
        // throws nothing.
        EXPECT_FALSE(pak.Open(path, PakMode::ReadOnlyDenyWrite)) << magic;
        EXPECT_FALSE(pak.IsOpen());
        EXPECT_TRUE(pak.EntryNames().empty());
        // With no archive open, a lookup by name gives an empty optional instead of throwing.
        EXPECT_FALSE(pak.Extract("About.txt").has_value());
    }
}

TEST_F(PakTest, FilesThatCannotBeOpenedOrAreTooShortFail) {
    std::vector<std::string> paths = {(dir / "missing.svz").string(), dir.Path().string()};
    // Lengths 1 to 11 all fall short of the 12-byte header. Zero is left out because an empty file
    // has its own rule.
    for (std::size_t n = 1; n <= 11; ++n)
        paths.push_back(Write("short" + std::to_string(n), Bytes(n, 'P')));
    // The directory claims two records, the file holds one and a half.
    Bytes cut;
    samples::PutHeader(cut, 12, 256);
    samples::PutRecord(cut, "a", 0, 0);
    // The file ends at 12 + 128 + 64 = 204 bytes, while the directory needs 12 + 256 = 268.
    cut.resize(cut.size() + 64);
    paths.push_back(Write("cut.svz", cut));
    // A directory far larger than the file, and one at a negative offset.
    Bytes huge;
    samples::PutHeader(huge, 12, 0x7FFFFF80);
    paths.push_back(Write("huge.svz", huge));
    Bytes before;
    // Offset -128 plus length 128 ends at 0, well inside the file, so a check of the end alone
    // would let it pass; the start has to be checked too.
    samples::PutHeader(before, -128, 128);
    samples::PutRecord(before, "a", 0, 0);
    paths.push_back(Write("before.svz", before));
    // A pipe is looked at, never opened: opening it would wait for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.svz").c_str(), 0600), 0);
    paths.push_back((dir / "pipe.svz").string());

    for (const std::string& path : paths) {
        // Read-write is tried as well, since being allowed to write must not turn a broken file
        // into a usable one.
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
    // Even the read-write open left the three bytes alone; the header is written only into a file
    // of length zero.
    EXPECT_EQ(samples::ReadFile(dir / "short3"), Bytes(3, 'P'));
}

TEST_F(PakTest, DirectoryLengthCountsWholeRecordsOnly) {
    struct Case {
        std::int32_t dirLength;
        std::vector<std::string> names;
    };
    // Lengths are divided by 128 and the rest is dropped: 127 gives no record, 200 gives one, 256
    // gives two.
    for (const Case& c : {Case{127, {}}, Case{200, {"one"}}, Case{256, {"one", "two"}},
                          Case{-128, {}}, Case{0, {}}}) {
        Bytes bytes;
        samples::PutHeader(bytes, 12, c.dirLength);
        // Both records are in the file each time, so the declared length alone decides how many
        // are seen.
        samples::PutRecord(bytes, "one", 0, 4);
        samples::PutRecord(bytes, "two", 0, 4);
        ASSERT_TRUE(pak.Open(Write("d.svz", bytes), PakMode::ReadOnlyDenyWrite)) << c.dirLength;
        EXPECT_EQ(pak.EntryNames(), c.names) << c.dirLength;
        // Division keeps the sign: for -128 the count is -1, while the list of names is simply
        // empty.
        EXPECT_EQ(pak.EntryCount(), c.dirLength / 128);
    }
}

TEST_F(PakTest, NamesEndAtTheFirstNulOrAfter120Bytes) {
    // 120 letters fill the name field completely and leave no room for a NUL, so the reader must
    // stop at the field's end and not run on into the offset.
    const std::string longName(120, 'n');
    Bytes bytes;
    samples::PutHeader(bytes, 12, 256);
    samples::PutRecord(bytes, longName + "spill", 0, 4);  // cut at 120, no NUL
    // Built in steps because a single literal would be cut at its NUL when turned into a string.
    std::string withTail("About.txt");
    withTail += '\0';
    withTail += "leftover bytes";
    samples::PutRecord(bytes, withTail, 0, 4);
    ASSERT_TRUE(pak.Open(Write("n.svz", bytes), PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.EntryNames(), (std::vector<std::string>{longName, "About.txt"}));
    // The entry is found by its cut name. Its offset 0 and size 4 point at the header, so the data
    // is the magic itself.
    EXPECT_EQ(pak.Extract(longName), Bytes({'P', 'A', 'C', 'K'}));
}

TEST_F(PakTest, ExtractFindsFirstMatchIgnoringCase) {
    // "Żółw.jpg" and "ŻÓŁW.JPG" in CP1250
    const std::string turtle = "\xAF\xF3\xB3w.jpg";
    // Only the bytes for ó and ł differ between the two spellings, F3 to D3 and B3 to A3. Both lie
    // outside ASCII, so folding a to z alone would not match them.
    const std::string turtleCaps = "\xAF\xD3\xA3W.JPG";
    const std::string path = Write("c.svz", samples::BuildPak({{"About.txt", ToBytes("first")},
                                                               {turtle, ToBytes("turtle")},
                                                               {"about.TXT", ToBytes("second")},
                                                               {"empty", {}}}));
    ASSERT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
    EXPECT_EQ(pak.Extract("ABOUT.TXT"), ToBytes("first"));
    EXPECT_EQ(pak.Extract(turtleCaps), ToBytes("turtle"));
    EXPECT_TRUE(pak.Contains("\xAF\xF3\xB3W.jpg"));
    // Case is ignored but accents are not: plain letters do not stand for the Polish ones.
    EXPECT_FALSE(pak.Contains("zolw.jpg"));
    // The second About.txt is hidden from a lookup by name, which stops at the first match; its
    // index still reaches it.
    EXPECT_EQ(pak.ExtractEntry(2), ToBytes("second"));
    // An entry of size zero exists, so the optional holds an empty value. A missing entry gives no
    // value at all.
    const auto empty = pak.Extract("EMPTY");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(pak.Extract("missing").has_value());
    // The whole name has to match; the beginning of one is not enough.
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
    // By index there is no empty answer: an index outside the directory throws, where a missing
    // name gives an empty optional.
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
        // Open succeeds in every case, as entries are checked only when they are extracted.
        ASSERT_TRUE(pak.Open(Write("e.svz", bytes), PakMode::ReadOnlyDenyWrite));
        if (c.ok) {
            EXPECT_EQ(pak.Extract("e")->size(), static_cast<std::size_t>(c.size)) << c.offset;
        } else {
            EXPECT_THROW(pak.Extract("e"), PakError) << c.offset << " " << c.size;
            // A bad entry costs only its own extraction; the archive stays open for the others.
            EXPECT_TRUE(pak.IsOpen());
        }
    }
}

// A file may declare gigabytes over a sparse hole that costs its maker nothing: the directory's
// and each entry's size are held to what a pack can hold before anything is allocated, so no
// such file costs the reader more than a real pack does.
TEST_F(PakTest, DeclaredSizesAreBoundedBeforeAnythingIsAllocated) {
    // Writes the first bytes and then grows the file to size. The added part is a hole that reads
    // as zeros and takes almost no disk space.
    const auto sparse = [&](const std::string& name, const Bytes& start, std::int64_t size) {
        const std::string path = Write(name, start);
        fs::resize_file(path, static_cast<std::uintmax_t>(size));
        return path;
    };
    struct Directory {
        const char* name;
        std::int32_t dirLength;
        bool opens;
    };
    // The largest directory allowed and one with a single record more mark the limit from both
    // sides.
    for (const Directory d :
         {Directory{"most.svz", kPakMostEntries * kPakDirEntrySize, true},
          Directory{"more.svz", (kPakMostEntries + 1) * kPakDirEntrySize, false},
          Directory{"2gib.svz", 0x7FFFFF80, false}}) {
        Bytes header;
        samples::PutHeader(header, 12, d.dirLength);
        // Each file is as long as its directory claims, so comparing with the file's size finds
        // nothing wrong and the limit on records is what refuses it.
        const std::string path = sparse(d.name, header, 12 + std::int64_t{d.dirLength});
        if (d.opens) {
            ASSERT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite)) << d.name;
            // The records lie in the hole and are all zeros, so every name is empty; they are
            // still counted one by one.
            EXPECT_EQ(pak.EntryNames().size(), static_cast<std::size_t>(kPakMostEntries));
        } else {
            EXPECT_THROW(pak.Open(path, PakMode::ReadOnlyDenyWrite), PakError) << d.name;
            EXPECT_TRUE(pak.EntryNames().empty()) << d.name;
        }
    }

    // Entries over a hole: the directory at the end of a file of 1.75 GiB.
    constexpr std::int32_t kHuge = 0x70000000;
    const std::int32_t dirOffset = 12 + kHuge;
    Bytes start;
    samples::PutHeader(start, dirOffset, 2 * kPakDirEntrySize);
    // The file ends exactly at dirOffset, so the records appended next land where the header says
    // the directory is.
    const std::string path = sparse("entries.svz", start, dirOffset);
    {
        Bytes records;
        samples::PutRecord(records, "huge.jpg", 12, kHuge);
        // One byte over the limit for an entry, beside a huge one, and well inside the file, so
        // only that limit can refuse it.
        samples::PutRecord(records, "over.jpg", 12, kPakMostEntryBytes + 1);
        std::ofstream(path, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(records.data()),
                   static_cast<std::streamsize>(records.size()));
    }
    ASSERT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
    // The declared size is reported as it stands; the limit applies when the data is asked for.
    EXPECT_EQ(pak.EntrySize(0), kHuge);
    for (const char* name : {"huge.jpg", "over.jpg"}) {
        EXPECT_THROW(pak.Extract(name), PakError) << name;
        // Its first bytes, as the prefix is read, cost only themselves.
        EXPECT_EQ(pak.Extract(name, 16), Bytes(16, 0)) << name;
    }
}

TEST_F(PakTest, ReadersShareAnArchiveThatSomeoneWritingHolds) {
    const std::string path = Write("lock.svz", samples::BuildPak({{"a", ToBytes("1")}}));
    const PakMode modes[] = {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite};
    TVfsPAK other;
    // An archive with its header is only read, whatever the mode: readers share it.
    for (PakMode first : modes) {
        // The four pairs of modes must all work together. From the second round on, pak opens the
        // file anew while other still holds it.
        for (PakMode second : modes) {
            ASSERT_TRUE(pak.Open(path, first));
            EXPECT_TRUE(other.Open(path, second));
            EXPECT_EQ(other.Extract("A"), ToBytes("1"));
        }
    }
    // ... and keep cooperating writers out.
    const int writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // Opening for writing is allowed, as flock only matters to those who ask for it. The exclusive
    // lock is refused while a reader holds its shared one, at once because of LOCK_NB.
    EXPECT_NE(::flock(writer, LOCK_EX | LOCK_NB), 0);
    // Both have to close: one shared lock left over would be enough to keep the writer out.
    pak.Close();
    other.Close();

    // A file that someone is writing is refused, in both modes.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    for (PakMode mode : modes) {
        try {
            pak.Open(path, mode);
            ADD_FAILURE() << "opened while being written";
        } catch (const PakError& e) {
            // The message must say in Polish that the file is busy and name it, so that a locked
            // pack is not taken for a damaged one.
            EXPECT_NE(std::string(e.what()).find("zajęty"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_FALSE(pak.IsOpen());
    }
    ::close(writer);
    // Closing the writer's only descriptor released its lock, so the same reader can open the file
    // now.
    EXPECT_TRUE(pak.Open(path, PakMode::ReadOnlyDenyWrite));
}

TEST_F(PakTest, ReadOnlyFileOpensInBothModesAndAnEmptyOneIsLeftAlone) {
    const Bytes archive = samples::BuildPak({{"About.txt", ToBytes("zw_")}});
    const std::string full = Write("full.svz", archive);
    const std::string empty = Write("empty.svz", {});
    fs::permissions(full, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(empty, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Others get permission to enter and list the folder, since the work below runs without the
    // owner's rights.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const std::string seen = samples::AsUnprivileged([&] {
        std::string out;
        TVfsPAK reader;
        for (PakMode mode : {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite}) {
            out += reader.Open(full, mode) ? "open:" : "not a pak:";
            // With at, an empty directory throws instead of reading past the end of the list.
            out += reader.EntryNames().at(0) + " ";
        }
        try {
            // Read-write is asked for, but the permissions forbid writing the header, so this must
            // end in PakError.
            reader.Open(empty, PakMode::ReadWriteDenyWrite);
            out += "empty opened";
        } catch (const PakError&) {
            out += "empty refused";
        }
        return out;
    });
    EXPECT_EQ(seen, "open:About.txt open:About.txt empty refused");
    // The full archive was opened in read-write mode as well and still has every byte it had.
    EXPECT_EQ(samples::ReadFile(full), archive);
    EXPECT_TRUE(samples::ReadFile(empty).empty());
}

TEST_F(PakTest, LargeDirectoriesFindTheSameFirstMatch) {
    std::vector<PakEntry> entries;
    // Entry i holds its own number as text, so the data shows which entry a lookup found.
    for (int i = 0; i < 100; ++i)
        entries.push_back({"e" + std::to_string(i), ToBytes(std::to_string(i))});
    // Entries 10 and 60 get names that differ only in case, the Polish letter included. The lookup
    // must give 10, the earlier one, however it searches a directory of this size.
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
    // The path is the same but entry 10 now has another name, so the first match is 60. A lookup
    // kept from the archive before would still say 10.
    EXPECT_EQ(pak.Extract("dup\xB9"), ToBytes("60"));
}
