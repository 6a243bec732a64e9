#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "keep/KeptGameFile.h"
#include "tests/images/PakSamples.h"
#include "tests/support/FolderFiles.h"

namespace fs = std::filesystem;

namespace {

using files::Names;
using files::Put;
using files::Text;

struct KeptGameFileTest : files::KeptFileTest {
    KeptGameFileTest() : KeptFileTest("state", "game") {}
    std::function<std::time_t()> now = [] { return std::time_t{1797000000}; };
};

}  // namespace

TEST(KeptGamePath, XdgStateHomeElseHome) {
    EXPECT_EQ(KeptGamePath("/s", "/home/ala"), "/s/klockownia/game");
    EXPECT_EQ(KeptGamePath("state", "/home/ala"), "/home/ala/.local/state/klockownia/game");
    EXPECT_EQ(KeptGamePath("", "/home/ala"), "/home/ala/.local/state/klockownia/game");
    EXPECT_EQ(KeptGamePath(nullptr, ""), fs::path());
    EXPECT_EQ(KeptGamePath("state", nullptr), fs::path());
}

// The first game takes the file and keeps it while it runs; a second neither reads nor writes
// it, until the first has gone.
TEST_F(KeptGameFileTest, TheFirstGameOwnsTheFile) {
    KeptGameFile first(file, now);
    ASSERT_EQ(first.Take(), KeptGameFile::Claim::Owner);
    EXPECT_EQ(first.Load().status, FileText::Status::Missing);
    ASSERT_FALSE(KeptGameFile::Write(first.Real(), "game 1\n"));
    EXPECT_EQ(first.Load().text, "game 1\n");
    {
        KeptGameFile second(file, now);
        EXPECT_EQ(second.Take(), KeptGameFile::Claim::Taken);
        EXPECT_EQ(second.Load().text, "");
    }
    // Another process, as a second game is.
    const pid_t child = ::fork();
    if (child == 0) {
        KeptGameFile other(file, now);
        ::_exit(other.Take() == KeptGameFile::Claim::Taken ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The game over: the file goes, its lock stays for the next.
    ASSERT_FALSE(KeptGameFile::Write(first.Real(), ""));
    EXPECT_EQ(Names(folder), std::set<std::string>{"game.lock"});
    first = KeptGameFile(file, now);
    KeptGameFile next(file, now);
    EXPECT_EQ(next.Take(), KeptGameFile::Claim::Owner);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A file that cannot be read, or no file, goes aside at once; one read but refused goes when
// the game says so. Nothing is deleted.
TEST_F(KeptGameFileTest, ABadFileIsSetAsideWithItsDate) {
    fs::create_directories(folder);
    Put(file, std::string(kKeptGameMostBytes + 1, 'x'));
    {
        KeptGameFile game(file, now);
        ASSERT_EQ(game.Take(), KeptGameFile::Claim::Owner);
        const KeptGameFile::Loaded huge = game.Load();
        EXPECT_EQ(huge.status, FileText::Status::Unreadable);
        EXPECT_EQ(huge.setAsideAs.parent_path(), folder);
        EXPECT_EQ(huge.setAsideAs.filename().string().rfind("game.damaged-2026", 0), 0u);
        EXPECT_EQ(fs::file_size(huge.setAsideAs), kKeptGameMostBytes + 1);

        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        const KeptGameFile::Loaded fifo = game.Load();  // never opened: no wait
        EXPECT_EQ(fifo.status, FileText::Status::NotAFile);
        EXPECT_TRUE(fs::is_fifo(fifo.setAsideAs));
        EXPECT_EQ(fifo.setAsideAs.string(), huge.setAsideAs.string() + "-2");

        Put(file, "not a game\n");
        EXPECT_EQ(game.Load().status, FileText::Status::Read);
        std::error_code error;
        const fs::path aside = game.SetAside(error);
        EXPECT_FALSE(error);
        EXPECT_EQ(Text(aside), "not a game\n");
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(Names(folder).size(), 4u);  // three set aside and the lock
}

TEST_F(KeptGameFileTest, NoHomeOrALinkToNoFileKeepsNothing) {
    KeptGameFile nowhere({}, now);
    EXPECT_EQ(nowhere.Take(), KeptGameFile::Claim::NoPlace);
    fs::create_directories(folder);
    fs::create_symlink("/dev/null", file);
    KeptGameFile linked(file, now);
    EXPECT_EQ(linked.Take(), KeptGameFile::Claim::NotAFile);
    EXPECT_EQ(Names(folder), std::set<std::string>{"game"});

    // A link to a file stays one; what goes beside it goes beside that file.
    fs::remove(file);
    fs::create_directories(dir / "dotfiles");
    fs::create_symlink(dir / "dotfiles" / "game", file);
    KeptGameFile game(file, now);
    ASSERT_EQ(game.Take(), KeptGameFile::Claim::Owner);
    ASSERT_FALSE(KeptGameFile::Write(game.Real(), "game 1\n"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Text(file), "game 1\n");
    EXPECT_EQ(Names(dir / "dotfiles"), (std::set<std::string>{"game", "game.lock"}));
}

// Killed at any moment while it saves, the game leaves the last whole save behind.
TEST_F(KeptGameFileTest, AKillAtAnyMomentLeavesAWholeSave) {
    fs::create_directories(folder);
    const auto save = [](int n) {
        return "save " + std::to_string(n) + "\n" + std::string(20000, 'x') + "\nend\n";
    };
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            KeptGameFile game(file, [] { return std::time_t{0}; });
            if (game.Take() != KeptGameFile::Claim::Owner) ::_exit(1);
            for (int n = 0;; ++n) (void)KeptGameFile::Write(game.Real(), save(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 397 % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (!fs::exists(file)) continue;  // killed before its first save was whole
        const std::string text = Text(file);
        ASSERT_EQ(text.rfind("save ", 0), 0u);
        ASSERT_EQ(text, save(std::stoi(text.substr(5))));
    }
}
