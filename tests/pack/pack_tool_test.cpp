/*
 * Runs the pack tool as a separate process and judges it by exit status, printed text, peak memory
 * and the files it leaves. Packs it makes are opened again with the game's own readers, TVfsPAK
 * and PicturePacks, so a pack passes only if the game can show it. The fixture writes six source
 * pictures and collects their quoted paths in one argument string, which the tests append to a
 * command. Other tests hand the tool bad arguments, damaged packs and packs with huge declared
 * sizes.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/Jpeg.h"
#include "images/UPaker.h"
#include "images/VfsPAK.h"
#include "tests/images/PakSamples.h"
#include "tests/photos/PhotoSamples.h"

namespace fs = std::filesystem;

namespace {

using samples::Framed;

// The status is the tool's exit code, or -1 if it could not be started or did not exit normally.
struct ToolRun {
    int status;
    std::string output;
};

// The command goes through the shell, so callers must quote paths. Standard error is joined to
// standard output, which lets a test look for error messages in the same text.
ToolRun Tool(const std::string& arguments) {
    const std::string command = std::string(KLK_PACK_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The tool's peak memory in kilobytes, from a process of its own: the count of all children
// would hold every tool run before it.
long PeakKbOfTool(const std::string& arguments) {
    // A forked watcher starts with no children of its own, so the peak it reads covers just the
    // one shell and tool it ran and waited for. The figure returns through this pipe.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        ::close(fds[0]);
        const std::string command = std::string(KLK_PACK_TOOL) + " " + arguments + " >/dev/null";
        [[maybe_unused]] const int status = std::system(command.c_str());
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        [[maybe_unused]] const ssize_t n =
            ::write(fds[1], &usage.ru_maxrss, sizeof usage.ru_maxrss);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its writing end by now, so a watcher that dies early gives end of file
    // here instead of an endless wait. A short read becomes -1.
    long kb = -1;
    if (::read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = -1;
    ::close(fds[0]);
    ::waitpid(watcher, nullptr, 0);
    return kb;
}

// Single quotes keep the shell from touching spaces and other special characters; the path itself
// must not contain a single quote.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The pixel pointer is used unchecked, so tests assert a picture's size before they sample it.
int Red(const Bitmap& b, int x, int y) {
    return RedOf(*b.Pixel(x, y));
}
int Green(const Bitmap& b, int x, int y) {
    return GreenOf(*b.Pixel(x, y));
}
int Blue(const Bitmap& b, int x, int y) {
    return BlueOf(*b.Pixel(x, y));
}

class PackToolTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, which return from the function, so a picture
    // that fails to save is noted with EXPECT and the set-up goes on.
    PackToolTest() {
        fs::create_directory(dir / "Obrazy");
        // Nothing blue in the middles: blue marks the sides a square cut must drop.
        const QColor colours[6] = {QColor(250, 0, 0),   QColor(0, 250, 0),  QColor(250, 250, 0),
                                   QColor(250, 128, 0), QColor(250, 0, 40), QColor(128, 250, 0)};
        // The shapes press on the cut to a 420 by 420 board from several sides: wide, tall, far
        // too small, larger and square, one pixel off in both directions, and exactly as high as
        // the board.
        const QImage shapes[6] = {Framed(640, 480, colours[0]), Framed(300, 900, colours[1]),
                                  Framed(60, 60, colours[2]),   Framed(500, 500, colours[3], true),
                                  Framed(421, 419, colours[4]), Framed(1000, 420, colours[5])};
        // The fifth picture is a JPEG and the others are PNG. With no format given, Qt picks it
        // from the file's extension.
        for (int i = 0; i < 6; ++i) {
            const fs::path p = dir / ("in" + std::to_string(i + 1) + (i == 4 ? ".jpg" : ".png"));
            EXPECT_TRUE(shapes[i].save(QString::fromStdString(p.string()), nullptr, 95));
            // The space in front of every path lets the string follow a command directly, and the
            // refusal test relies on it to cut off the first picture.
            inputs += " " + Quoted(p);
        }
    }
    // The folder is read in no set order, so comparing the result as a list suits a folder
    // expected to hold one file.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "Obrazy"))
            names.push_back(e.path().filename().string());
        return names;
    }

    samples::TempDir dir;
    std::string inputs;
};

}  // namespace

TEST_F(PackToolTest, MadePackPlaysInTheGame) {
    const fs::path out = dir / "Obrazy" / "zw.svz";
    const ToolRun made = Tool("make --prefix zw_ -o " + Quoted(out) + inputs);
    ASSERT_EQ(made.status, 0) << made.output;

    TVfsPAK pak;
    ASSERT_TRUE(pak.Open(out.string(), PakMode::ReadOnlyDenyWrite));
    // The lists are compared in order: About.txt, then every picture followed by its small copy,
    // then the choice picture, 14 entries in all.
    std::vector<std::string> names = {"About.txt"};
    for (int n = 1; n <= 6; ++n) {
        names.push_back("zw_" + std::to_string(n) + ".jpg");
        names.push_back("zw_" + std::to_string(n) + "m.jpg");
    }
    names.push_back("zw_all.jpg");
    EXPECT_EQ(pak.EntryNames(), names);
    // Asked for in another letter case than it is stored in. The text is the prefix and a line
    // end.
    EXPECT_EQ(pak.Extract("about.txt"), samples::ToBytes("zw_\r\n"));
    pak.Close();

    std::string startDir;
    startDir = dir.Path().string();
    PicturePacks packs;
    packs.DiscoverPacks(startDir);
    ASSERT_EQ(packs.Count(), 1);
    EXPECT_EQ(packs.PackPrefixes(), std::vector<std::string>{"zw_"});
    for (int n = 1; n <= 6; ++n) {
        // Packs are counted from 0 but pictures from 1. The small copy is a quarter of the board's
        // side: 420 / 4 = 105.
        Bitmap board, mini;
        packs.LoadPackPicture(0, n, board, mini);
        ASSERT_EQ(board.Width(), 420);
        ASSERT_EQ(board.Height(), 420);
        ASSERT_EQ(mini.Width(), 105);
        ASSERT_EQ(mini.Height(), 105);
        // Only the middle square was kept: no blue at the corners.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{417, 417}, std::pair{417, 2}})
            EXPECT_LT(Blue(board, x, y), 120) << n << " at " << x << "," << y;
        EXPECT_LT(Blue(mini, 1, 1), 120) << n;
    }
    Bitmap choice;
    packs.LoadPackChoicePicture(0, choice);
    // Two columns of three thumbnails, numbered row by row. Number 5 starts at x 1, y 184, so its
    // middle is near 1 + 44 = 45 and 184 + 44 = 228, the point sampled below.
    ASSERT_EQ(choice.Width(), 186);
    ASSERT_EQ(choice.Height(), 279);
    // Thumbnails 89x89 at x 1 or 91, y 1, 92 or 184; black around them.
    EXPECT_GT(Red(choice, 45, 45), 200);     // 1: red
    EXPECT_GT(Green(choice, 135, 45), 200);  // 2: green
    EXPECT_LT(Red(choice, 135, 45), 60);
    EXPECT_GT(Red(choice, 45, 228), 200);  // 5: red
    EXPECT_LT(Green(choice, 45, 228), 60);
    // Samples from the outer corners and the gaps between thumbnails: x 90 lies between columns
    // ending at 89 and starting at 91, and y 182 between rows ending at 180 and starting at 184.
    // The limit of 60 leaves room for JPEG blur.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{90, 45}, std::pair{45, 91}, std::pair{185, 278},
                        std::pair{45, 182}})
        EXPECT_LT(Red(choice, x, y) + Green(choice, x, y) + Blue(choice, x, y), 60)
            << x << "," << y;

    const ToolRun checked = Tool("check " + Quoted(out));
    EXPECT_EQ(checked.status, 0) << checked.output;
    const ToolRun listed = Tool("list " + Quoted(out));
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("zw_all.jpg"), std::string::npos) << listed.output;
}

TEST_F(PackToolTest, PolishPrefixIsWrittenInCodePage1250) {
    const fs::path out = dir / "Obrazy" / "Żółw.SVZ";
    // The capital extension matters too: the pack must still be discovered under ".SVZ".
    ASSERT_EQ(Tool("make --prefix 'żółw_' -o " + Quoted(out) + inputs).status, 0);
    std::string startDir;
    startDir = dir.Path().string();
    PicturePacks packs;
    packs.DiscoverPacks(startDir);
    // One byte for each letter: ż is BF, ó is F3 and ł is B3, while w and the underscore stay
    // ASCII.
    ASSERT_EQ(packs.PackPrefixes(), std::vector<std::string>{"\xBF\xF3\xB3w_"});
    Bitmap board, mini;
    packs.LoadPackPicture(0, 3, board, mini);
    EXPECT_EQ(board.Width(), 420);
    // The listing turns the stored bytes back into UTF-8 for the terminal.
    EXPECT_NE(Tool("list " + Quoted(out)).output.find("żółw_3m.jpg"), std::string::npos);
}

TEST_F(PackToolTest, RefusesWithoutLeavingHalfAPack) {
    const fs::path out = dir / "Obrazy" / "p.svz";
    // Stands where the pack should go. After each refused command it must be unchanged byte for
    // byte, even when --force allowed replacing it.
    samples::WriteFile(out, samples::ToBytes("keep me, I am no pack"));
    struct Case {
        std::string arguments;
        int status;
        const char* says;
    };
    // Status 1 means the work failed, 2 that the command line was wrong. Where one picture is
    // swapped for a bad one, the search for a space starts at 1 to skip the leading one, so the
    // substring begins at the space before the second path and the count stays six.
    const std::vector<Case> cases = {
        {"make -o " + Quoted(out) + inputs, 1, "already exists"},
        {"make --force -o " + Quoted(out) + " " + Quoted(dir / "none.png") +
             inputs.substr(inputs.find(' ', 1)),
         1, "none.png"},
        {"make --force --prefix '中' -o " + Quoted(out) + inputs, 1, "prefix"},
        {"make --force -o " + Quoted(out) + " " + Quoted(dir / "in1.png"), 2, "six pictures"},
        {"make --force" + inputs, 2, "-o"},
        // A drawing that names a pipe beside it, which would hold the tool for good if opened.
        {"make --force -o " + Quoted(out) + " " + Quoted(dir / "pipe.svg") +
             inputs.substr(inputs.find(' ', 1)),
         1, "pipe.svg: the drawing refers to other files"},
        {"check " + Quoted(out), 1, "not a picture pack"},
        {"check " + Quoted(dir / "missing.svz"), 1, "missing.svz"},
        {"frobnicate", 2, "usage"},
    };
    // Written after the table is built, which is early enough: the table holds only paths, and the
    // tool first runs in the loop.
    samples::WriteFile(dir / "none.png", samples::ToBytes("not a picture"));
    samples::SpecialFiles special(dir.Path());
    samples::WriteFile(dir / "pipe.svg",
                       samples::ToBytes("<svg xmlns='http://www.w3.org/2000/svg' width='9' "
                                        "height='9'><image href='" +
                                        special.pipe.string() + "' width='9' height='9'/></svg>"));
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(samples::ReadFile(out), samples::ToBytes("keep me, I am no pack")) << c.arguments;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{"p.svz"}) << c.arguments;
    }
    // The same target with good input: now --force does replace the file, and again nothing else
    // is left beside it.
    ASSERT_EQ(Tool("make --force -o " + Quoted(out) + inputs).status, 0);
    EXPECT_EQ(Tool("check " + Quoted(out)).status, 0);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"p.svz"});

    // A damaged pack: the last picture cut off.
    auto bytes = samples::ReadFile(out);
    TVfsPAK pak;
    ASSERT_TRUE(pak.Open(out.string(), PakMode::ReadOnlyDenyWrite));
    const auto dirOffset = static_cast<std::size_t>(pak.Header().DirOffset);
    pak.Close();
    // The directory follows the last picture's data, so removing the 100 bytes before it shortens
    // that picture and moves the directory down by 100, while the header still gives the old
    // offset.
    bytes.erase(bytes.begin() + static_cast<long>(dirOffset) - 100,
                bytes.begin() + static_cast<long>(dirOffset));
    samples::WriteFile(out, bytes);
    const ToolRun damaged = Tool("check " + Quoted(out));
    EXPECT_EQ(damaged.status, 1) << damaged.output;
}

// Asking for help succeeds with 0, unlike an unknown command, which also shows the usage but ends
// with 2.
TEST(PackTool, HelpNamesEveryCommand) {
    const ToolRun help = Tool("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"make", "list", "check", "--force", "--prefix"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

// A pack made to hurt the tool: its About.txt one line of 32 MiB, its pictures declaring tens of
// megabytes over a sparse hole. The tool reads of them what the game reads, and tells it briefly.
TEST(PackTool, HostilePacksCostWhatTheGameReadsOfThem) {
    samples::TempDir dir;
    const fs::path longLine = dir / "line.svz";
    {
        const std::string line(32 << 20, 'a');
        std::vector<samples::PakEntry> entries = {{"About.txt", samples::ToBytes(line + "\r\n")}};
        samples::WriteFile(longLine, samples::BuildPak(entries));
    }
    const fs::path holes = dir / "holes.svz";
    {
        constexpr std::int32_t kHole = 60 << 20;
        samples::Bytes bytes;
        // The directory is declared to start after the 12-byte header and the hole, at 12 +
        // 62914560 = 62914572, and to hold two records of 128 bytes.
        samples::PutHeader(bytes, 12 + kHole, 2 * 128);
        samples::WriteFile(holes, bytes);
        // Growing the file fills the gap with zeros, which a file system with sparse files need
        // not store.
        fs::resize_file(holes, 12 + std::uintmax_t{kHole});
        samples::Bytes records;
        samples::PutRecord(records, "1.jpg", 12, kHole);
        // This entry would end at 12 + 62914560 + 1024 = 62915596, but the finished file is
        // 62914572 + 256 = 62914828 bytes long, so it runs 768 bytes past the end.
        samples::PutRecord(records, "outside.jpg", 12, kHole + 1024);
        // Append mode puts the records right after the hole; opening for plain output would empty
        // the file.
        std::ofstream(holes, std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(records.data()),
                   static_cast<std::streamsize>(records.size()));
    }
    // What the tool needs merely to start, libraries included. It is subtracted below, so the
    // limits measure the work on the pack.
    const long idle = PeakKbOfTool("--help");
    struct Case {
        std::string arguments;
        int status;
        std::vector<const char*> says;
        // In kilobytes, so 16 << 10 is 16 MiB: less than the 32 MiB line or the 60 MiB hole, so
        // holding either whole would break the limit.
        long mostKb;  // over the tool's own
    };
    const Case cases[] = {
        {"check " + Quoted(longLine), 1, {"the first line is longer than"}, 16 << 10},
        {"list " + Quoted(holes), 1, {"62914560  1.jpg", "damaged  outside.jpg"}, 16 << 10},
        // A picture is read whole to be decoded, as the game reads it: no more than a pack's
        // largest entry.
        {"check " + Quoted(holes),
         1,
         {"1.jpg: ", "1m.jpg: missing"},
         (kPakMostEntryBytes >> 10) + (16 << 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output.substr(0, 2000);
        // A message that repeated the long first line would be far over this. The failure texts
        // are cut to 2000 characters for the same reason.
        EXPECT_LT(run.output.size(), 4000u) << run.output.substr(0, 2000);
        for (const char* said : c.says)
            EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
        // In English, the tool's language.
        EXPECT_EQ(run.output.find("pliku"), std::string::npos) << run.output;
        // Measured in a second run, since Tool reports no memory use.
        EXPECT_LT(PeakKbOfTool(c.arguments) - idle, c.mostKb);
    }
}
