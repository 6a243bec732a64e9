#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "results/ResultsStore.h"
#include "tests/images/PakSamples.h"
#include "tests/images/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

constexpr ResultLevel kPicture4{ResultLevel::Kind::Picture, 4};
constexpr ResultLevel kClassic3{ResultLevel::Kind::Classic, 3};

FinishedGame Game(int moves, int ms, bool hint = false, ResultLevel level = kPicture4) {
    return {level, moves, ms, hint, {2026, 12, 14}};
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// Runs work in a child process and hands back what it returned.
std::string InChild(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string out = work();
        [[maybe_unused]] const ssize_t n = ::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return out;
}

struct ResultsStoreTest : ::testing::Test {
    samples::TempDir dir;
    fs::path folder = dir / "share" / "klockownia";
    fs::path file = folder / "results";
    // A fixed clock names the set-aside files.
    ResultsStore store{file, [] { return std::time_t{1797000000}; }};
};

}  // namespace

TEST_F(ResultsStoreTest, KeepsResultsFromOneRunToTheNext) {
    const ResultsState none = store.Load();
    EXPECT_TRUE(none.results.Empty());
    EXPECT_FALSE(none.CannotKeep());
    EXPECT_FALSE(fs::exists(dir / "share"));  // a read writes nothing

    store.Record(Game(58, 90000));
    store.Record(Game(3, 100, true, kClassic3));
    const RecordedGame last = store.Record(Game(50, 95000));
    EXPECT_FALSE(last.state.CannotKeep());
    EXPECT_EQ(last.bests, (NewBests{true, false}));
    EXPECT_EQ(last.state.results.Of(kPicture4).games, 2);

    const ResultsState next = ResultsStore(file).Load();
    EXPECT_EQ(next.results, last.state.results);
    // The hint game: counted, never a best.
    EXPECT_EQ(next.results.Of(kClassic3), (LevelResults{1, std::nullopt, std::nullopt}));
    EXPECT_EQ(Text(file), FormatResults(last.state.results));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"results", "results.lock"}));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The file is only ever replaced whole: a game that died before its rename left the next
// version beside the file, and the file is as it was.
TEST_F(ResultsStoreTest, AWriteCutShortLeavesTheFileAsItWas) {
    const BestResults before = store.Record(Game(58, 90000)).state.results;
    Put(folder / "results.new", "klockownia-results 1\npicture-4 9 1 20");
    EXPECT_EQ(store.Load().results, before);
    EXPECT_FALSE(store.Load().CannotKeep());

    const RecordedGame next = store.Record(Game(40, 95000));
    EXPECT_FALSE(next.state.CannotKeep());
    EXPECT_EQ(next.state.results.Of(kPicture4).games, 2);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"results", "results.lock"}));
}

// A game records against the file as it is now, not as it was when it started.
TEST_F(ResultsStoreTest, TwoGamesAtOnceLoseNoResult) {
    ResultsStore other(file);
    EXPECT_TRUE(store.Load().results.Empty());
    EXPECT_TRUE(other.Load().results.Empty());
    other.Record(Game(40, 95000));
    const RecordedGame mine = store.Record(Game(58, 90000));
    EXPECT_EQ(mine.bests, (NewBests{false, true}));
    const ResultsState now = store.Load();
    const LevelResults& r = now.results.Of(kPicture4);
    EXPECT_EQ(r.games, 2);
    EXPECT_EQ(r.fewestMoves->value, 40);
    EXPECT_EQ(r.shortestMs->value, 90000);
}

TEST_F(ResultsStoreTest, ProcessesRecordingAtOnceLoseNoResult) {
    constexpr int kProcesses = 4, kGames = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool kept = true;
            for (int g = 0; g < kGames; ++g)
                kept &= !store.Record(Game(100 + p * kGames + g, 5000 - p * kGames - g))
                             .state.CannotKeep();
            ::_exit(kept ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ResultsState now = store.Load();
    const LevelResults& r = now.results.Of(kPicture4);
    EXPECT_EQ(r.games, kProcesses * kGames);
    EXPECT_EQ(r.fewestMoves->value, 100);
    EXPECT_EQ(r.shortestMs->value, 5000 - kProcesses * kGames + 1);
}

// A file that is not ours, or not readable as a file, is renamed aside, the caller hears of it
// once, and results start afresh; whatever it held is still there under its new name.
TEST_F(ResultsStoreTest, DamagedFileIsSetAsideOnce) {
    const std::string damaged[] = {"", "klockownia-results 1\npicture-4 2 58", "\x89PNG\r\n"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        fs::create_directories(folder);
        Put(file, text);
        const ResultsState first = store.Load();
        EXPECT_TRUE(first.results.Empty());
        EXPECT_FALSE(first.CannotKeep());
        ASSERT_FALSE(first.setAsideAs.empty());
        EXPECT_EQ(first.setAsideAs.parent_path(), folder);
        EXPECT_EQ(Text(first.setAsideAs), text);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(store.Load().setAsideAs.empty());
        fs::remove_all(folder);
    }

    // Something that is no file at all goes aside too; a set-aside name already taken never is.
    fs::create_directories(file / "inside");
    const fs::path aside = store.Load().setAsideAs;
    ASSERT_TRUE(fs::is_directory(aside / "inside"));
    EXPECT_EQ(aside.filename().string().rfind("results.damaged-", 0), 0u);
    EXPECT_EQ(aside.filename().string().size(), std::string("results.damaged-20261214-123456").size());
    for (int again = 2; again <= 3; ++again) {
        Put(file, "damaged again");
        const ResultsState next = store.Load();
        EXPECT_EQ(next.setAsideAs, aside.string() + "-" + std::to_string(again));
        EXPECT_EQ(Text(next.setAsideAs), "damaged again");
    }
    EXPECT_TRUE(fs::is_directory(aside / "inside"));
}

// A game ending on a damaged file sets it aside and starts the results afresh with itself.
TEST_F(ResultsStoreTest, RecordingOnADamagedFileStartsAfresh) {
    fs::create_directories(folder);
    Put(file, "not results\n");
    const RecordedGame recorded = store.Record(Game(58, 90000));
    ASSERT_FALSE(recorded.state.setAsideAs.empty());
    EXPECT_EQ(Text(recorded.state.setAsideAs), "not results\n");
    EXPECT_EQ(recorded.state.results.Of(kPicture4).games, 1);
    EXPECT_FALSE(recorded.state.CannotKeep());
    EXPECT_EQ(store.Load().results, recorded.state.results);
}

// A folder the player cannot write to: results read, nothing recorded, the caller told, nothing
// changed. Root writes anywhere, so the games run as another user.
TEST_F(ResultsStoreTest, ReadOnlyFolderKeepsNothing) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::owner_exec |
                               fs::perms::group_exec | fs::perms::others_exec;
    struct Case {
        const char* name;
        bool recordedBefore;  // with a file and its lock there, or no folder at all
        const char* seen;
    };
    for (const Case c : {Case{"a file there", true, "1 kept:no games:2 best:40 load:1 fine"},
                         Case{"nothing there", false, "0 kept:no games:1 best:40 load:0 fine"}}) {
        SCOPED_TRACE(c.name);
        const samples::TempDir root;
        const fs::path results = root / "share" / "klockownia" / "results";
        fs::create_directories(results.parent_path());
        const ResultsStore on(results);
        if (c.recordedBefore) on.Record(Game(58, 90000));
        for (const fs::path& f : {root.Path(), root / "share", results.parent_path()})
            fs::permissions(f, readOnly);
        const auto before = Names(results.parent_path());
        const std::string before_text = Text(results);

        const std::string seen = samples::AsUnprivileged([&] {
            const ResultsStore store(results);
            const ResultsState loaded = store.Load();
            const RecordedGame recorded = store.Record(Game(40, 80000));
            const LevelResults& r = recorded.state.results.Of(kPicture4);
            return std::to_string(loaded.results.Of(kPicture4).games) +
                   (recorded.state.CannotKeep() ? " kept:no" : " kept:yes") +
                   " games:" + std::to_string(r.games) +
                   " best:" + std::to_string(r.fewestMoves ? r.fewestMoves->value : 0) +
                   " load:" + std::to_string(store.Load().results.Of(kPicture4).games) +
                   (loaded.CannotKeep() ? " told" : " fine");
        });
        if (seen == "cannot leave root") GTEST_SKIP() << "root, and no other user to become";
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(Names(results.parent_path()), before);
        EXPECT_EQ(Text(results), before_text);
    }
}

// A full disk: the write fails part way; the old file stands and nothing is left beside it.
TEST_F(ResultsStoreTest, FullDiskKeepsTheOldFile) {
    store.Record(Game(58, 90000));
    const std::string before = Text(file);
    const std::string seen = InChild([&] {
        // The file size limit cuts the write short as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no limit");
        const RecordedGame recorded = store.Record(Game(40, 80000));
        return std::string(recorded.state.CannotKeep() ? "told" : "not told") +
               (recorded.bests.moves ? " new best" : "");
    });
    EXPECT_EQ(seen, "told new best");
    EXPECT_EQ(Text(file), before);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"results", "results.lock"}));
}

// A later version of the game may keep more than this one knows: its file is left as it is.
TEST_F(ResultsStoreTest, LaterVersionsFileIsLeftAlone) {
    fs::create_directories(folder);
    const std::string later = "klockownia-results 2\npicture-4 2 58 2026-12-14 150000 +\n";
    Put(file, later);
    const ResultsState loaded = store.Load();
    EXPECT_TRUE(loaded.laterVersion);
    EXPECT_TRUE(loaded.CannotKeep());
    EXPECT_TRUE(loaded.setAsideAs.empty());
    const RecordedGame recorded = store.Record(Game(40, 80000));
    EXPECT_TRUE(recorded.state.CannotKeep());
    EXPECT_EQ(recorded.bests, NewBests{});
    EXPECT_EQ(Text(file), later);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"results", "results.lock"}));
}

TEST(ResultsPath, XdgDataHomeElseHome) {
    const struct {
        const char* xdg;
        const char* home;
        const char* path;
    } cases[] = {
        {"/data", "/home/ola", "/data/klockownia/results"},
        {nullptr, "/home/ola", "/home/ola/.local/share/klockownia/results"},
        {"", "/home/ola", "/home/ola/.local/share/klockownia/results"},
        {"data", "/home/ola", "/home/ola/.local/share/klockownia/results"},  // relative: ignored
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultsPath(c.xdg, c.home), fs::path(c.path));
}
