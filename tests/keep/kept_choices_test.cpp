/*
 * Saves the game's choices to a settings file and loads them back, both when that goes well and
 * when the file, its folder or its path is bad. SaveChoices gives back a value that tests true on
 * failure, so ASSERT_FALSE around it means the save went through. LoadChoices returns the choices
 * together with the new name of a file it had to rename aside. The fixture supplies the paths but
 * creates neither the settings folder nor the file, so a test that needs a bad file, a link or a
 * pipe makes the folder first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "keep/KeptChoices.h"
#include "tests/images/PakSamples.h"
#include "tests/images/Unprivileged.h"
#include "tests/support/FolderFiles.h"

namespace fs = std::filesystem;

namespace {

// Passed in as the clock, so the date in a set-aside name does not depend on when the test runs.
constexpr std::time_t kNow = 1797000000;

using files::Names;
using files::Put;
using files::Text;

struct KeptChoicesTest : files::KeptFileTest {
    KeptChoicesTest() : KeptFileTest("config", "settings") {}
};

}  // namespace

TEST_F(KeptChoicesTest, ChoicesComeBackAsTheyWereLeft) {
    EXPECT_EQ(LoadChoices(file, kNow).choices, KeptChoices{});
    EXPECT_FALSE(fs::exists(dir / "config"));  // a read writes nothing

    KeptChoices choices;
    choices.Set(choice::kMode, "classic");
    choices.SetNumber(choice::kPictureSet, 4);
    choices.SetFlag(choice::kNumbers, true);
    // Spaces, letters outside ASCII and a second "=" must all survive, so a line may be split at
    // its first "=" and no later.
    choices.Set(choice::kPictureFrom, "photo /home/ala/Zdjęcia/łąka = wiosna.jpg 1234 99");
    choices.Set("sound.volume", "7");  // another owner's key, unknown to the game's own
    ASSERT_FALSE(SaveChoices(file, choices));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // The settings file stands alone: a save leaves no helper file beside it.
    EXPECT_EQ(Names(folder), std::set<std::string>{"settings"});

    const LoadedChoices loaded = LoadChoices(file, kNow);
    EXPECT_TRUE(loaded.setAsideAs.empty());
    EXPECT_EQ(loaded.choices, choices);
    EXPECT_EQ(loaded.choices.Text(choice::kMode), "classic");
    EXPECT_EQ(loaded.choices.Number(choice::kPictureSet, 1, 10), 4);
    // The stored 4 lies outside 5 to 10. It is reported as absent, not moved to the nearest bound.
    EXPECT_EQ(loaded.choices.Number(choice::kPictureSet, 5, 10), std::nullopt);  // out of range
    EXPECT_EQ(loaded.choices.Flag(choice::kNumbers), true);
    EXPECT_EQ(loaded.choices.Flag(choice::kMode), std::nullopt);  // not a flag
    EXPECT_EQ(loaded.choices.Number(choice::kMode, 0, 9), std::nullopt);
    EXPECT_EQ(loaded.choices.Text("sound.volume"), "7");
}

// What could not be read back the same is never written.
TEST(KeptChoices, RefusesKeysAndValuesThatWouldNotReadBack) {
    KeptChoices choices;
    for (const char* key : {"", "Mode", "a b", "a=b", "mode\n"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(choices.Set(key, "1"));
    }
    EXPECT_FALSE(choices.Set("mode", "two\nlines"));
    // Built by length, because a literal "\0" passed as a C string would arrive as an empty value.
    EXPECT_FALSE(choices.Set("mode", std::string(1, '\0')));
    EXPECT_FALSE(choices.Set("mode", std::string(5000, 'x')));
    // A refused Set leaves the object as it was, with no half-made entry.
    EXPECT_EQ(choices, KeptChoices{});
    EXPECT_TRUE(choices.Set("mode", "a=b"));
    EXPECT_EQ(KeptChoices::Parse(choices.Format()), choices);
}

// A file that is not ours, or not readable as one, is renamed aside with its date and the
// choices start afresh; whatever it held is still there under its new name.
TEST_F(KeptChoicesTest, ABadFileIsSetAsideOnce) {
    const struct {
        const char* name;
        // A std::string keeps the zero bytes of the binary case, whose length is given as 10:
        // eight bytes up to the newline and two zeros.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", "klockownia-settings 1\nmode=picture\npicture.se"},
        {"another version", "klockownia-settings 2\nmode=picture\n"},
        {"no header", "mode=picture\n"},
        {"a line without a key", "klockownia-settings 1\n=picture\n"},
        {"a key twice", "klockownia-settings 1\nmode=picture\nmode=classic\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"huge", "klockownia-settings 1\n" + std::string(70000, 'x') + "=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(folder);
        Put(file, c.text);
        const LoadedChoices first = LoadChoices(file, kNow);
        EXPECT_EQ(first.choices, KeptChoices{});
        EXPECT_FALSE(first.error);
        ASSERT_FALSE(first.setAsideAs.empty());
        EXPECT_EQ(first.setAsideAs.parent_path(), folder);
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with the prefix.
        EXPECT_EQ(first.setAsideAs.filename().string().rfind("settings.damaged-", 0), 0u);
        EXPECT_EQ(Text(first.setAsideAs), c.text);
        // The first load moved the file away, so the second finds none and has nothing to report.
        EXPECT_TRUE(LoadChoices(file, kNow).setAsideAs.empty());  // told once
        fs::remove_all(folder);
    }

    // Something that is no file at all goes aside too, never opened.
    fs::create_directories(folder);
    // Opening a pipe for reading waits for a writer, and there is none here: a load that opened it
    // would hang the test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const fs::path aside = LoadChoices(file, kNow).setAsideAs;
    EXPECT_TRUE(fs::is_fifo(aside));
}

TEST_F(KeptChoicesTest, ALinkStaysALinkAndALinkToNoFileIsLeftAlone) {
    fs::create_directories(folder);
    const fs::path dotfiles = dir / "dotfiles";
    fs::create_directories(dotfiles);
    // The link's target does not exist yet. The save has to create it through the link; renaming a
    // new file over the link would replace it.
    fs::create_symlink(dotfiles / "klockownia.ini", file);
    KeptChoices choices;
    choices.Set(choice::kMode, "classic");
    ASSERT_FALSE(SaveChoices(file, choices));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(LoadChoices(file, kNow).choices, choices);
    EXPECT_EQ(Names(dotfiles), std::set<std::string>{"klockownia.ini"});

    fs::remove(file);
    fs::create_symlink("/dev/null", file);
    // The target is a device, not a file to keep choices in: the save reports an error, and the
    // load leaves the link where it is.
    EXPECT_TRUE(SaveChoices(file, choices));
    const LoadedChoices loaded = LoadChoices(file, kNow);
    EXPECT_TRUE(loaded.setAsideAs.empty());
    EXPECT_EQ(fs::read_symlink(file), "/dev/null");
}

TEST_F(KeptChoicesTest, NoHomeAndAReadOnlyFolderWriteNothing) {
    EXPECT_EQ(ChoicesPath(nullptr, ""), fs::path());
    // A relative first argument is passed over and the path is built from the home folder; an
    // absolute one is used, as the next line shows.
    EXPECT_EQ(ChoicesPath("config", "/home/ala"), "/home/ala/.config/klockownia/settings");
    EXPECT_EQ(ChoicesPath("/x", "/home/ala"), "/x/klockownia/settings");
    KeptChoices choices;
    choices.Set(choice::kMode, "classic");
    // With no path there is nowhere to write, and that does not count as an error.
    EXPECT_FALSE(SaveChoices({}, choices));
    EXPECT_EQ(LoadChoices({}, kNow).choices, KeptChoices{});

    fs::create_directories(folder);
    ASSERT_FALSE(SaveChoices(file, choices));
    // Read and execute for everyone: without execute on the folders, another user could not reach
    // the file to read it.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::owner_exec |
                               fs::perms::group_exec | fs::perms::others_exec;
    for (const fs::path& f : {dir.Path(), dir / "config", folder, file})
        fs::permissions(f, readOnly);
    // Root ignores permission bits, so the attempt runs as another user and its outcome comes back
    // as one string: "refused read" means the save failed and the old "classic" was still
    // readable.
    const std::string seen = samples::AsUnprivileged([&] {
        KeptChoices other;
        other.Set(choice::kMode, "picture");
        return std::string(SaveChoices(file, other) ? "refused" : "written") +
               (LoadChoices(file, kNow).choices.Text(choice::kMode) == "classic" ? " read" : "");
    });
    if (seen == "cannot leave root") GTEST_SKIP() << "root, and no other user to become";
    EXPECT_EQ(seen, "refused read");
    EXPECT_EQ(LoadChoices(file, kNow).choices, choices);
}
