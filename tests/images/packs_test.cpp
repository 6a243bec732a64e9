/*
 * Exercises PicturePacks against real archive files written into the Obrazy folder of a temporary
 * directory. A test first puts files there, then calls DiscoverPacks, and only then turns a pack's
 * name into an index with IndexOf, because that index is a position in the list discovery made.
 * Loads take the index and fill the caller's bitmaps, whose size and red level show which entry
 * they came from. The tests also check what is left behind: bytes on disk, locks, bitmaps after a
 * failed load and peak memory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "images/Jpeg.h"
#include "images/UPaker.h"
#include "tests/images/JpegSamples.h"
#include "tests/images/PakSamples.h"
#include "tests/images/Unprivileged.h"
#include "tests/support/PeakMemory.h"

using samples::Bytes;
using samples::PakEntry;
using samples::ToBytes;
namespace fs = std::filesystem;

namespace {

// A solid picture whose colour tells which entry it came from.
Bytes Solid(int width, int height, std::uint8_t shade) {
    return samples::EncodeJpeg(width, height, [&](int, int, std::uint8_t* p) {
        // Red alone carries the mark. JPEG is lossy, so the tests compare it within 3 rather than
        // exactly.
        p[0] = shade;
        p[1] = 0;
        p[2] = 0;
    });
}

// Entries of a pack with the names the game asks for, under prefix (written as given).
std::vector<PakEntry> PackEntries(const std::string& prefix, int pictures = 6, int side = 420) {
    std::vector<PakEntry> entries;
    // Picture n is shaded n * 20 and its miniature 5 more: number 3 gives 60 and 65, number 6
    // gives 120 and 125. The gap of 5 is wider than the tolerance of 3, so a picture swapped with
    // its miniature shows.
    for (int n = 1; n <= pictures; ++n) {
        entries.push_back({prefix + std::to_string(n) + ".jpg",
                           Solid(side, side, static_cast<std::uint8_t>(n * 20))});
        entries.push_back({prefix + std::to_string(n) + "m.jpg",
                           Solid(105, 105, static_cast<std::uint8_t>(n * 20 + 5))});
    }
    // The choice picture goes last and the entries of picture 1 first;
    // FailedLoadsThrowAndChangeNothing removes and damages entries by these positions.
    entries.push_back({prefix + "all.jpg", Solid(186, 279, 250)});
    return entries;
}

// The list is taken by value, so the caller's entries keep their positions while the result has
// each of them one place later.
std::vector<PakEntry> WithAbout(const std::string& about, std::vector<PakEntry> entries) {
    entries.insert(entries.begin(), {"About.txt", ToBytes(about)});
    return entries;
}

int RedAt(const Bitmap& b, int x, int y) {
    return RedOf(*b.Pixel(x, y));
}

// Keys are paths relative to folder, such as "Obrazy/empty.svz". The regular file test follows
// symbolic links, so a link to a file is recorded under its own name with the target's bytes.
std::map<std::string, Bytes> Snapshot(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] = samples::ReadFile(e.path());
    return files;
}

// Each test gets its own folder and its own PicturePacks. Nothing is discovered yet, so a test can
// still fill or remove the folder before it calls DiscoverPacks.
class PacksTest : public ::testing::Test {
protected:
    PacksTest() {
        startDir = dir.Path().string();
        fs::create_directory(Packs());
    }
    fs::path Packs() const { return dir / "Obrazy"; }
    void Put(const std::string& name, const Bytes& bytes) {
        samples::WriteFile(Packs() / name, bytes);
    }
    // Names are the listed ones, without the ending: "a" for a.SVZ. A name that is not listed
    // gives the size of the list, an index one past the last pack.
    int IndexOf(const std::string& name) const {
        const auto& f = packs.PackFiles();
        return static_cast<int>(std::find(f.begin(), f.end(), name) - f.begin());
    }

    samples::TempDir dir;
    std::string startDir;
    PicturePacks packs;
};

}  // namespace

TEST_F(PacksTest, NoPacksFolderMeansNoPacks) {
    fs::remove(Packs());
    packs.DiscoverPacks(startDir);
    EXPECT_EQ(packs.Count(), 0);
    // The folder's path is set even when the folder does not exist; only the lists stay empty.
    EXPECT_EQ(packs.Dir(), dir.Path().string() + "/Obrazy/");
    EXPECT_TRUE(packs.PackFiles().empty());
    EXPECT_TRUE(packs.PackPrefixes().empty());
    // No start folder at all: nothing, not the root's Obrazy.
    packs.DiscoverPacks("");
    EXPECT_EQ(packs.Count(), 0);
    EXPECT_EQ(packs.Dir(), "");
}

TEST_F(PacksTest, DiscoveryListsSortedPacksWithTheirPrefixes) {
    // The prefix is the first line of About.txt, ended by CR or LF, whichever comes first:
    // "zw_\r\nsecond line" gives "zw_" and "x\ry" gives "x". Spaces are part of it, so "  sp  "
    // comes back whole.
    Put("b.svz", samples::BuildPak(WithAbout("zw_\r\nsecond line", {})));
    Put("a.SVZ", samples::BuildPak(WithAbout("  sp  \nx", {})));
    Put("cr.svz", samples::BuildPak(WithAbout("x\ry", {})));
    // The length is passed because the literal begins with a NUL and would otherwise make an empty
    // string. A NUL ends the prefix too, so "\0abc" is expected to give an empty one.
    Put("nul.svz", samples::BuildPak(WithAbout(std::string("\0abc", 4), {})));
    Put("noabout.svz", samples::BuildPak(PackEntries("")));
    Put("emptyabout.svz", samples::BuildPak(WithAbout("", {})));
    Put("notapak.svz", ToBytes("PK\3\4 a zip file"));
    Put("empty.svz", {});
    // A file is listed when its name ends in the letters svz, in either case and with or without a
    // dot before them. These two are therefore listed, though their prefixes stay empty.
    Put("abcsvz", samples::BuildPak(WithAbout("abc", {})));    // reread as abcsvz.svz: missing
    Put("odd.xsvz", samples::BuildPak(WithAbout("odd", {})));  // reread as odd.svz: missing
    Put("readme.txt", ToBytes("not a pack"));
    Put("svz.txt", ToBytes("not a pack either"));
    fs::create_directory(Packs() / "folder.svz");
    // Of the two folders only this one is expected in the list, as ".hidden" with an empty prefix;
    // folder.svz is left out.
    fs::create_directory(Packs() / ".hidden.svz");

    packs.DiscoverPacks(startDir);
    // Both lists run in step, one prefix for each file: index 3 is "b" here and "zw_" below. A
    // pack that cannot be read keeps its place with an empty prefix, otherwise later indices would
    // point at the wrong pack.
    const std::vector<std::string> files = {".hidden", "a",     "abcsvz",     "b",
                                            "cr",      "empty", "emptyabout", "noabout",
                                            "notapak", "nul",   "odd"};
    const std::vector<std::string> prefixes = {"", "  sp  ", "", "zw_", "x", "",
                                               "", "",       "", "",    ""};
    EXPECT_EQ(packs.PackFiles(), files);
    EXPECT_EQ(packs.PackPrefixes(), prefixes);
    EXPECT_EQ(packs.Count(), 11);
    // Discovery itself turned the file of no bytes into an empty archive: the magic, a directory
    // offset of 12 and a directory length of 0, both little-endian.
    EXPECT_EQ(samples::ReadFile(Packs() / "empty.svz"),
              Bytes({0x50, 0x41, 0x43, 0x4B, 0x0C, 0, 0, 0, 0, 0, 0, 0}));
    // The list drops the ending, but the path keeps it as it is on disk, capitals included; on a
    // case-sensitive file system the pack could not be opened otherwise.
    EXPECT_EQ(packs.PackPath(IndexOf("a")), packs.Dir() + "a.SVZ");
}

TEST_F(PacksTest, LoadsPicturesMiniaturesAndChoicePictures) {
    // Capitals in the archive are found under the prefix's own case.
    std::vector<PakEntry> caps = PackEntries("ZW_");
    Put("zw.SVZ", samples::BuildPak(WithAbout("zw_\r\n", caps)));
    Put("bare.svz", samples::BuildPak(PackEntries("")));
    // Pictures of 300 show that the bitmap takes its size from the JPEG and not from a fixed 420.
    Put("small.svz", samples::BuildPak(WithAbout("s", PackEntries("s", 2, 300))));
    packs.DiscoverPacks(startDir);

    struct Case {
        const char* pack;
        int n;
        int side;
    };
    for (Case c :
         {Case{"zw", 1, 420}, Case{"zw", 6, 420}, Case{"bare", 3, 420}, Case{"small", 2, 300}}) {
        Bitmap board, mini;
        packs.LoadPackPicture(IndexOf(c.pack), c.n, board, mini);
        EXPECT_EQ(board.Width(), c.side) << c.pack;
        EXPECT_EQ(board.Height(), c.side) << c.pack;
        EXPECT_EQ(mini.Width(), 105) << c.pack;
        EXPECT_NEAR(RedAt(board, 10, 10), c.n * 20, 3) << c.pack << c.n;
        EXPECT_NEAR(RedAt(mini, 10, 10), c.n * 20 + 5, 3) << c.pack << c.n;
        Bitmap choice;
        packs.LoadPackChoicePicture(IndexOf(c.pack), choice);
        EXPECT_EQ(choice.Width(), 186);
        EXPECT_EQ(choice.Height(), 279);
    }
}

TEST_F(PacksTest, FailedLoadsThrowAndChangeNothing) {
    std::vector<PakEntry> noMini = PackEntries("p");
    // Entry 0 is p1.jpg and entry 1 its miniature, since About.txt is added only later, by
    // WithAbout.
    noMini.erase(noMini.begin() + 1);  // p1m.jpg
    std::vector<PakEntry> damaged = PackEntries("p");
    damaged[0].data.resize(6);  // p1.jpg: a header cut short
    Put("five.svz", samples::BuildPak(WithAbout("p", PackEntries("p", 5))));
    Put("nomini.svz", samples::BuildPak(WithAbout("p", noMini)));
    Put("damaged.svz", samples::BuildPak(WithAbout("p", damaged)));
    Put("nochoice.svz", samples::BuildPak(WithAbout("p", PackEntries("p", 6))));
    Put("empty.svz", {});
    Put("abcsvz", samples::BuildPak(PackEntries("")));
    Put("notapak.svz", ToBytes("nothing here"));
    packs.DiscoverPacks(startDir);
    // Removing the choice picture after discovery: every load opens the file again.
    {
        std::vector<PakEntry> e = WithAbout("p", PackEntries("p", 6));
        e.pop_back();
        Put("nochoice.svz", samples::BuildPak(e));
    }

    // The three bitmaps start with different sizes and the board with a colour of its own, so even
    // a partial change by a failed load would differ from the copies below.
    Bitmap board(3, 3), mini(2, 2), choice(1, 1);
    board.Fill(RGB(9, 9, 9));
    const Bitmap board0 = board, mini0 = mini, choice0 = choice;
    struct Case {
        const char* pack;
        int n;
    };
    for (Case c : {Case{"five", 6}, Case{"nomini", 1}, Case{"damaged", 1}, Case{"empty", 1},
                   Case{"abcsvz", 1}, Case{"notapak", 1}}) {
        // The pack "nomini" matters most here: its full picture is sound and only the miniature is
        // missing, yet board must stay as it was. A load may hand over its results only after both
        // pictures are decoded.
        EXPECT_ANY_THROW(packs.LoadPackPicture(IndexOf(c.pack), c.n, board, mini)) << c.pack;
        EXPECT_EQ(board, board0) << c.pack;
        EXPECT_EQ(mini, mini0) << c.pack;
    }
    // The type tells the cause: an entry that is not in the archive, a picture that cannot be
    // decoded, or an archive that cannot be opened. For "abcsvz" it is the last, as the path built
    // for it, abcsvz.svz, does not exist.
    EXPECT_THROW(packs.LoadPackPicture(IndexOf("nomini"), 1, board, mini), PackEntryMissing);
    EXPECT_THROW(packs.LoadPackPicture(IndexOf("damaged"), 1, board, mini), JpegError);
    EXPECT_THROW(packs.LoadPackPicture(IndexOf("abcsvz"), 1, board, mini), PakError);
    for (const char* pack : {"nochoice", "empty", "abcsvz"}) {
        EXPECT_ANY_THROW(packs.LoadPackChoicePicture(IndexOf(pack), choice)) << pack;
        EXPECT_EQ(choice, choice0) << pack;
    }
    // Seven packs are listed, so 99 and -1 both lie outside. They must be refused with PakError
    // before the index is used on the lists.
    EXPECT_THROW(packs.LoadPackPicture(99, 1, board, mini), PakError);
    EXPECT_THROW(packs.LoadPackChoicePicture(-1, choice), PakError);
    // The good pictures of a pack with a missing one still load.
    packs.LoadPackPicture(IndexOf("five"), 5, board, mini);
    EXPECT_EQ(board.Width(), 420);
}

TEST_F(PacksTest, UseWritesNothingButTheEmptyPackHeader) {
    Put("one.svz", samples::BuildPak(WithAbout("one\r\n", PackEntries("one"))));
    Put("two.svz", samples::BuildPak(PackEntries("")));
    Put("junk.svz", ToBytes("PACK\x0c\0\0\0\x80\0\0\0"));
    Put("empty.svz", {});
    // Empty files of someone else's, reached through a symbolic and a hard link.
    samples::WriteFile(dir / "__init__.py", {});
    samples::WriteFile(dir / "marker", {});
    fs::create_symlink(dir / "__init__.py", Packs() / "linked.svz");
    fs::create_hard_link(dir / "marker", Packs() / "hard.svz");
    // Taken over the whole temporary folder, not just Obrazy, so the two files that the links lead
    // to are compared as well.
    auto before = Snapshot(dir.Path());
    packs.DiscoverPacks(startDir);
    Bitmap b, m, c;
    for (int i = 0; i < packs.Count(); ++i) {
        for (int n = 1; n <= 6; ++n) {
            // Many of these loads fail by design. Only what they do to the files counts here, so
            // the exceptions are dropped.
            try {
                packs.LoadPackPicture(i, n, b, m);
            } catch (const std::exception&) {
            }
        }
        try {
            packs.LoadPackChoicePicture(i, c);
        } catch (const std::exception&) {
        }
    }
    // All six files are listed, the two links among them, although neither link can be opened as a
    // pack.
    EXPECT_EQ(packs.Count(), 6);
    packs.ReleasePacks();
    before["Obrazy/empty.svz"] = {0x50, 0x41, 0x43, 0x4B, 0x0C, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Snapshot(dir.Path()), before);
    // Snapshot sees through links, so a link replaced by an empty file would look the same there;
    // it needs this check of its own.
    EXPECT_TRUE(fs::is_symlink(Packs() / "linked.svz"));
}

// Packs that declare far more than they hold, over sparse holes: twenty 2 GiB directories and a
// 1.75 GiB picture. Discovery and every load together add no more than a real pack costs.
TEST_F(PacksTest, PacksDeclaringGigabytesCostNoMemory) {
    for (int i = 0; i < 20; ++i) {
        Bytes header;
        // 0x7FFFFF80 is the largest multiple of 128 that fits a signed 32-bit length: 16777215
        // whole records.
        samples::PutHeader(header, 12, 0x7FFFFF80);
        const fs::path path = Packs() / ("dir" + std::to_string(i) + ".svz");
        samples::WriteFile(path, header);
        // The file is grown to the full length it declares. A check against the file's size
        // therefore passes, and only a limit on the directory itself can refuse it.
        fs::resize_file(path, 12 + std::uintmax_t{0x7FFFFF80});
    }
    {
        // 0x70000000 is 1.75 GiB, and with the 12 header bytes added it still fits the signed
        // 32-bit directory offset.
        constexpr std::int32_t kHuge = 0x70000000;
        Bytes bytes;
        samples::PutHeader(bytes, 12 + kHuge, 3 * 128);
        const fs::path path = Packs() / "entry.svz";
        samples::WriteFile(path, bytes);
        fs::resize_file(path, 12 + std::uintmax_t{kHuge});
        Bytes records;
        // All three entries claim the same hole right after the header, so one sparse file stands
        // for a huge text, a huge picture and a huge choice picture.
        samples::PutRecord(records, "About.txt", 12, kHuge);
        samples::PutRecord(records, "1.jpg", 12, kHuge);
        samples::PutRecord(records, "all.jpg", 12, kHuge);
        // Appending puts the records at the end of the grown file, which is exactly 12 + kHuge,
        // the offset the header names.
        std::ofstream(path, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(records.data()),
                   static_cast<std::streamsize>(records.size()));
    }
    // Peak memory belongs to a whole process, so the measured work runs in a child; in this one,
    // earlier tests would already have raised the peak.
    const std::string said = samples::RunPeakChild(
        "PacksPeakChild.DISABLED_DiscoversAndLoadsEveryPack", startDir, (dir / "peak").string());
    std::istringstream in(said);
    // If the child says nothing, -1 would pass the memory limit below, but count then stays 0 and
    // its check fails.
    std::int64_t kilobytes = -1;
    int count = 0, failed = 0;
    in >> kilobytes >> count >> failed;
    EXPECT_EQ(count, 21);
    // One failure for each pack: the twenty directories and the one huge picture are all refused.
    EXPECT_EQ(failed, 21);
    if (!samples::kPeakUnderSanitizer) {
        EXPECT_LT(kilobytes, 16 * 1024);
    }
}

// The measured process of the test above; it does nothing in an ordinary run.
TEST(PacksPeakChild, DISABLED_DiscoversAndLoadsEveryPack) {
    samples::ReportPeak([](const std::string& startDir) {
        PicturePacks packs;
        packs.DiscoverPacks(startDir);
        int failed = 0;
        for (int i = 0; i < packs.Count(); ++i) {
            Bitmap board, mini, choice;
            try {
                packs.LoadPackPicture(i, 1, board, mini);
            } catch (const PakError&) {
                ++failed;
            }
            // A failure here is expected but not counted, so that failed can be compared directly
            // with the number of packs. Only PakError is caught; another exception would end the
            // run.
            try {
                packs.LoadPackChoicePicture(i, choice);
            } catch (const PakError&) {
            }
        }
        return std::to_string(packs.Count()) + " " + std::to_string(failed);
    });
}

TEST_F(PacksTest, LastPackStaysLockedUntilReleased) {
    Put("a.svz", samples::BuildPak(WithAbout("a", PackEntries("a", 1))));
    Put("b.svz", samples::BuildPak(WithAbout("b", {})));
    packs.DiscoverPacks(startDir);
    // Discovery leaves the last pack open, a load its own pack: writers wait, readers do not.
    const auto writable = [&](const char* name) {
        const int fd = ::open((packs.Dir() + name).c_str(), O_RDWR | O_CLOEXEC);
        // A flock lock belongs to the open file description, so this second open conflicts with
        // the one held by packs even inside one process. LOCK_NB makes the attempt return at once
        // instead of waiting, and the close gives back a lock it won.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return locked;
    };
    EXPECT_FALSE(writable("b.svz"));
    EXPECT_TRUE(writable("a.svz"));
    Bitmap b, m;
    // Index 0 is a.svz. Opening it must let go of b.svz, as one PicturePacks holds a single pack
    // at a time.
    packs.LoadPackPicture(0, 1, b, m);
    EXPECT_TRUE(writable("b.svz"));
    EXPECT_FALSE(writable("a.svz"));
    packs.ReleasePacks();
    EXPECT_TRUE(writable("a.svz"));
    EXPECT_TRUE(packs.PackFiles().empty());
    EXPECT_TRUE(packs.PackPrefixes().empty());
}

TEST_F(PacksTest, TwoGamesReadTheSamePacksAtOnce) {
    Put("a.svz", samples::BuildPak(WithAbout("a\r\n", PackEntries("a", 2))));
    Put("b.svz", samples::BuildPak(WithAbout("b\r\n", PackEntries("b", 2))));
    // A second object opens the files for itself, so its locks meet those of packs as another
    // process's would.
    PicturePacks other;
    packs.DiscoverPacks(startDir);
    other.DiscoverPacks(startDir);
    const std::vector<std::string> prefixes = {"a", "b"};
    EXPECT_EQ(packs.PackPrefixes(), prefixes);
    EXPECT_EQ(other.PackPrefixes(), prefixes);
    // Each game loads every pack while the other holds one open.
    for (int i = 0; i < 2; ++i) {
        Bitmap board, mini, choice;
        packs.LoadPackPicture(i, 2, board, mini);
        EXPECT_NEAR(RedAt(board, 10, 10), 40, 3);
        other.LoadPackPicture(1 - i, 1, board, mini);
        EXPECT_NEAR(RedAt(board, 10, 10), 20, 3);
        // Here both have the same pack open: on the first round packs still holds a.svz from its
        // load of index 0, and other now opens it too.
        other.LoadPackChoicePicture(i, choice);
        EXPECT_EQ(choice.Width(), 186);
    }
}

TEST_F(PacksTest, ReadOnlyPacksGiveTheirPictures) {
    Put("one.svz", samples::BuildPak(WithAbout("one\r\n", PackEntries("one", 1))));
    Put("empty.svz", {});
    const auto before = Snapshot(Packs());
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Without write permission the header cannot be put into empty.svz, while one.svz needs only
    // reading.
    for (const char* name : {"one.svz", "empty.svz"}) fs::permissions(Packs() / name, readable);
    fs::permissions(Packs(), readable | enterable);
    fs::permissions(dir.Path(), readable | enterable | fs::perms::owner_write);

    // Root passes over permission bits, so the work has to run without its rights. What it saw
    // comes back as one string, checked afterwards in the test itself.
    const std::string seen = samples::AsUnprivileged([&] {
        PicturePacks p;
        p.DiscoverPacks(startDir);
        std::string out;
        for (const std::string& prefix : p.PackPrefixes()) out += "[" + prefix + "]";
        Bitmap board, mini, choice;
        // Sorted by name, empty.svz is index 0 and one.svz index 1.
        p.LoadPackPicture(1, 1, board, mini);
        p.LoadPackChoicePicture(1, choice);
        out += " " + std::to_string(board.Width()) + " " + std::to_string(mini.Width()) + " " +
               std::to_string(choice.Width());
        try {
            p.LoadPackPicture(0, 1, board, mini);
        } catch (const PakError&) {
            out += " empty refused";
        }
        return out;
    });
    // The empty pack cannot get its header here; it stays as it was.
    EXPECT_EQ(seen, "[][one] 420 105 186 empty refused");
    EXPECT_EQ(Snapshot(Packs()), before);
}

TEST_F(PacksTest, PrefixTooLongToNameAPictureIsADamagedPack) {
    // The choice picture's suffix, seven characters, is longer than "1.jpg" and "1m.jpg", so it
    // sets the limit for the prefix.
    const std::string longest(kPackPrefixBytes, 'p');  // with "all.jpg" it fills a name exactly
    const std::string tooLong(kPackPrefixBytes + 1, 'q');
    Put("longest.svz", samples::BuildPak(WithAbout(longest + "\r\n", PackEntries(longest, 1))));
    Put("toolong.svz", samples::BuildPak(WithAbout(tooLong + "\r\n", PackEntries(tooLong, 1))));
    // A prefix of 1 MiB shows that the error message does not repeat the prefix, which the size
    // check below would catch.
    Put("huge.svz",
        samples::BuildPak(WithAbout(std::string(1 << 20, 'h') + "\r\n", PackEntries("h", 1))));
    packs.DiscoverPacks(startDir);

    Bitmap board, mini, choice;
    packs.LoadPackPicture(IndexOf("longest"), 1, board, mini);
    packs.LoadPackChoicePicture(IndexOf("longest"), choice);
    EXPECT_EQ(choice.Width(), 186);
    for (const char* pack : {"toolong", "huge"}) {
        SCOPED_TRACE(pack);
        // By now board holds a real picture from "longest", so a failed load that cleared it would
        // be noticed.
        const Bitmap board0 = board;
        for (const auto& load : std::initializer_list<std::function<void()>>{
                 [&] { packs.LoadPackPicture(IndexOf(pack), 1, board, mini); },
                 [&] { packs.LoadPackChoicePicture(IndexOf(pack), choice); }}) {
            try {
                // PackEntryMissing is caught first because it would mean that the prefix was
                // accepted and a picture looked for. The pack must be refused earlier, with a
                // short message that names the file and calls it damaged in Polish.
                load();
                ADD_FAILURE() << "loaded";
            } catch (const PackEntryMissing& e) {
                ADD_FAILURE() << "looked for a picture: " << std::string(e.what()).substr(0, 200);
            } catch (const PakError& e) {
                const std::string message = e.what();
                EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
                EXPECT_NE(message.find(std::string(pack) + ".svz"), std::string::npos) << message;
                EXPECT_NE(message.find("uszkodzona"), std::string::npos) << message;
            }
        }
        EXPECT_EQ(board, board0);
    }
}
