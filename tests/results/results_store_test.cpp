#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "results/ResultsStore.h"
#include "tests/images/PakSamples.h"
#include "tests/images/Unprivileged.h"
#include "tests/support/FolderFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr ResultLevel kPicture4{ResultLevel::Kind::Picture, 4};
constexpr ResultLevel kClassic3{ResultLevel::Kind::Classic, 3};

FinishedGame Game(int moves, int ms, bool hint = false, ResultLevel level = kPicture4) {
    return {level, moves, ms, hint, {2026, 12, 14}};
}

using files::Names;
using files::Put;
using files::Text;

// Every name in the folder with what it holds, or what kind of thing it is.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& p = entry.path();
        contents[p.filename()] = fs::is_symlink(p)        ? "-> " + fs::read_symlink(p).string()
                                 : fs::is_regular_file(p) ? Text(p)
                                                          : "not a file";
    }
    return contents;
}

// Runs work in a child process and hands back what it returned; nothing when it hung.
std::string InChild(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(20);  // a read that hangs ends here, and the test with it, failing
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

struct ResultsStoreTest : files::KeptFileTest {
    ResultsStoreTest() : KeptFileTest("share", "results") {}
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
    // Each waits its turn however slow the disk: giving up is tested on its own.
    const ResultsStore patient(file, {}, std::chrono::minutes(1));
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool kept = true;
            for (int g = 0; g < kGames; ++g)
                kept &= !patient.Record(Game(100 + p * kGames + g, 5000 - p * kGames - g))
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
    EXPECT_EQ(aside.filename().string().size(),
              std::string("results.damaged-20261214-123456").size());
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
    EXPECT_TRUE(loaded.unkept == ResultsState::Unkept::LaterVersion);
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
        {"data", nullptr, ""},
        {"", nullptr, ""},
        {"data", "home", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultsPath(c.xdg, c.home), fs::path(c.path));
}

// With no usable home the file has no path: nothing is read or written, not even in the folder
// the game was started in, where a player's own files of the same names stand.
TEST(ResultsStoreNoHome, WritesNothingAnywhere) {
    const samples::TempDir start;
    for (const char* name : {".new", ".lock", "results", "results.new", "results.lock"})
        Put(start / name, std::string("the player's ") + name);
    const auto before = Contents(start.Path());
    const fs::path was = fs::current_path();
    fs::current_path(start.Path());

    const ResultsStore store(ResultsPath(nullptr, nullptr));
    const ResultsState loaded = store.Load();
    const RecordedGame recorded = store.Record(Game(58, 90000));
    fs::current_path(was);

    EXPECT_EQ(loaded.unkept, ResultsState::Unkept::NoHome);
    EXPECT_TRUE(loaded.results.Empty());
    EXPECT_EQ(recorded.state.unkept, ResultsState::Unkept::NoHome);
    EXPECT_TRUE(recorded.state.CannotKeep());
    EXPECT_EQ(recorded.state.results.Of(kPicture4).games, 1);  // counted, for this run only
    EXPECT_EQ(Contents(start.Path()), before);
}

// A results file linked from elsewhere (a dotfile manager's) stays a link: the file it leads
// to is replaced whole, with its lock and its set-aside copy beside it.
TEST_F(ResultsStoreTest, ASymbolicLinkStaysALink) {
    const fs::path dotfiles = dir / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_directories(folder);
    fs::create_symlink("../../dotfiles/results", file);

    store.Record(Game(58, 90000));  // the link leads nowhere yet
    const RecordedGame recorded = store.Record(Game(40, 95000));
    EXPECT_FALSE(recorded.state.CannotKeep());
    EXPECT_EQ(Contents(folder),
              (std::map<std::string, std::string>{{"results", "-> ../../dotfiles/results"}}));
    EXPECT_EQ(Contents(dotfiles),
              (std::map<std::string, std::string>{
                  {"results", FormatResults(recorded.state.results)}, {"results.lock", ""}}));
    EXPECT_EQ(store.Load().results, recorded.state.results);

    Put(dotfiles / "results", "damaged\n");
    const ResultsState damaged = store.Load();
    EXPECT_EQ(damaged.setAsideAs.parent_path(), dotfiles);
    EXPECT_EQ(Text(damaged.setAsideAs), "damaged\n");
    store.Record(Game(58, 90000));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(store.Load().results.Of(kPicture4).games, 1);
}

// A "results.new" or "results.lock" put there as a link: whatever it leads to is never written;
// the link goes and the result is kept.
TEST_F(ResultsStoreTest, PlantedLinksAreNeverFollowed) {
    fs::create_directories(folder);
    Put(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", folder / "results.new");
    fs::create_symlink(dir / "victim", folder / "results.lock");
    fs::create_symlink(dir / "nowhere", folder / "results.lock.new");  // never touched

    const RecordedGame recorded = store.Record(Game(58, 90000));
    EXPECT_FALSE(recorded.state.CannotKeep());
    EXPECT_EQ(Text(dir / "victim"), "precious");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(Text(file), FormatResults(recorded.state.results));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "results.new")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "results.lock")));
}

// Something that is no file is never opened, so no read waits on a pipe: one in the file's
// place is set aside as a damaged file is; one a link leads to is left alone, and nothing is
// kept. Each case runs under a watchdog.
TEST_F(ResultsStoreTest, WhatIsNoFileIsNeverOpened) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
        const char* seen;
    };
    const auto fifo = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
    const Case cases[] = {
        {"a pipe", [&](const fs::path& f, const fs::path&) { fifo(f); },
         "aside:pipe kept:yes games:1"},
        {"a link to a pipe",
         [&](const fs::path& f, const fs::path& elsewhere) {
             fifo(elsewhere / "pipe");
             fs::create_symlink(elsewhere / "pipe", f);
         },
         "not a file kept:no games:0"},
        {"a link to a device",
         [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/null", f); },
         "not a file kept:no games:0"},
        {"a link to itself",
         [](const fs::path& f, const fs::path&) { fs::create_symlink(f.filename(), f); },
         "not a file kept:no games:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const samples::TempDir root, elsewhere;
        const fs::path results = root / "results";
        c.make(results, elsewhere.Path());
        const auto before = Contents(elsewhere.Path());
        const std::string seen = InChild([&] {
            const ResultsStore store(results);
            const ResultsState loaded = store.Load();
            const RecordedGame recorded = store.Record(Game(58, 90000));
            std::string out = loaded.unkept == ResultsState::Unkept::NotAFile ? "not a file"
                              : fs::is_fifo(loaded.setAsideAs)                ? "aside:pipe"
                                                                              : "?";
            return out + (recorded.state.CannotKeep() ? " kept:no" : " kept:yes") +
                   " games:" + std::to_string(store.Load().results.Of(kPicture4).games);
        });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(Contents(elsewhere.Path()), before);
        EXPECT_FALSE(fs::exists("/dev/null.lock"));
        EXPECT_FALSE(fs::exists("/dev/null.new"));
    }
}

// Another game that holds the lock: the result is given up once the store's patience is spent
// and the caller told; a game that is closing stops waiting at once.
TEST_F(ResultsStoreTest, ALockHeldElsewhereIsWaitedForAsLongAsThePatience) {
    const ResultsStore store(file, {}, std::chrono::seconds(1));
    const BestResults before = store.Record(Game(58, 90000)).state.results;
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::alarm(60);
        ::close(release[1]);
        const int fd = ::open((folder / "results.lock").c_str(), O_RDONLY);
        char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
        [[maybe_unused]] ssize_t n = ::write(held[1], &byte, 1);
        n = ::read(release[0], &byte, 1);  // until the test is done
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const RecordedGame busy = store.Record(Game(40, 80000));
    const auto waited = Clock::now() - start;
    EXPECT_EQ(busy.state.unkept, ResultsState::Unkept::Busy);
    EXPECT_EQ(busy.state.results.Of(kPicture4).games, 2);  // counted, for this run only
    EXPECT_GE(waited, std::chrono::seconds(1));
    EXPECT_LT(waited, std::chrono::seconds(5));

    // However patient the store, a stop ends the wait.
    const ResultsStore patient(file, {}, std::chrono::minutes(1));
    std::stop_source stop;
    std::jthread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.request_stop();
    });
    const auto stopping = Clock::now();
    const RecordedGame stopped = patient.Record(Game(40, 80000), stop.get_token());
    EXPECT_LT(Clock::now() - stopping, std::chrono::seconds(5));
    EXPECT_EQ(stopped.state.error, std::errc::operation_canceled);

    ::close(release[1]);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(store.Load().results, before);
    EXPECT_FALSE(store.Record(Game(40, 80000)).state.CannotKeep());
}

// A slow disk (every flush 300 ms, two flushes a write) and ten games finishing at once: each
// waits its turn for the lock with the game's own patience, and every result is kept.
TEST_F(ResultsStoreTest, ASlowDiskKeepsEveryResultOfGamesFinishingTogether) {
    constexpr int kGames = 10;
    fs::create_directories(folder);
    std::vector<std::string> env;
    // The first of two same names wins: the sanitizer's options are given once, below.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 13) != "ASAN_OPTIONS=") env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + KLK_SLOW_FSYNC);
    // The preloaded library comes before the sanitizer's runtime, which it need not.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "verify_asan_link_order=0");
    env.push_back("KLK_RESULTS_FILE=" + file.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", all = "--gtest_also_run_disabled_tests",
                filter = "--gtest_filter=SlowDiskChild.DISABLED_RecordsOneGame";
    char* argv[] = {self.data(), all.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t quiet;  // the games' own test reports are of no interest
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (int g = 0; g < kGames; ++g) {
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, envp.data()), 0);
        if (child > 0) children.push_back(child);
    }
    ::posix_spawn_file_actions_destroy(&quiet);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The disk was that slow: the games' writes, one after another, took their flushes' time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kGames * std::chrono::milliseconds(600));
    EXPECT_EQ(store.Load().results.Of(kPicture4).games, kGames);
}

// One of the games above; it does nothing in an ordinary run.
TEST(SlowDiskChild, DISABLED_RecordsOneGame) {
    const char* file = std::getenv("KLK_RESULTS_FILE");
    if (!file) GTEST_SKIP();
    const RecordedGame recorded = ResultsStore(file).Record(Game(58, 90000));
    EXPECT_FALSE(recorded.state.CannotKeep());
}
