#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>

#include <QGuiApplication>
#include <QScreen>

#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/QtTestSupport.h"

namespace {

class FixedClock : public Clock {
public:
    std::int64_t now = 0;
    std::int64_t MillisecondsOfDay() const override { return now; }
};

TEST(ClockSeededRandomTest, ReseedsFromTheClockAndDrawsUniformly) {
    FixedClock clock;
    clock.now = 12'345'678;
    ClockSeededRandom a(clock), b(clock);
    a.Randomize();
    b.Randomize();
    std::vector<int> drawsA, drawsB;
    for (int i = 0; i < 20; ++i) {
        drawsA.push_back(a.Random(26));
        drawsB.push_back(b.Random(26));
    }
    EXPECT_EQ(drawsA, drawsB) << "the same time of day gives the same draws";

    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = a.Random(26);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 26);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 26u) << "every comment can come up, the last one included";
    EXPECT_EQ(a.Random(1), 0);
    EXPECT_EQ(a.Random(0), 0);
}

TEST(SystemClockTest, GivesATimeOfDay) {
    const std::int64_t ms = SystemClock().MillisecondsOfDay();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 24LL * 60 * 60 * 1000);
}

TEST(LabelStatusLineTest, ReplacesTheLabelsWholeText) {
    TestWindow form;
    TLabel label(&form);
    label.SetCaption("Aktualne ustawienia");
    LabelStatusLine status;
    status.Attach(&label);
    EXPECT_EQ(status.Text(), "Aktualne ustawienia");
    status.SetText("Tego klocka nie możesz poruszyć");
    EXPECT_EQ(label.Caption(), "Tego klocka nie możesz poruszyć");
    EXPECT_EQ(status.Text(), "Tego klocka nie możesz poruszyć");
}

TEST(QtMessageBoxTest, ShowsTheTextPlainUnderItsCaptionUntilOkOverTheMainWindow) {
    TestWindow main;  // the first window made
    ShowAndWait(&main);
    ModalCloser closer;
    QtMessageBox().Show("Brak <b>jednego</b> z plików", "Błąd");
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(closer.caption, "Błąd");
    EXPECT_EQ(closer.text, "Brak <b>jednego</b> z plików");
    EXPECT_EQ(closer.transientParent, main.windowHandle()) << "a desktop may put the box under it";
}

TEST(QtMessageBoxTest, AHugeTextIsShortenedToABoxThatFitsTheScreen) {
    const std::string path = "/media/cd/" + std::string(1 << 20, 'x') + "/Obrazy/zwierzeta.svz";
    ModalCloser closer;
    QtMessageBox().Show(
        "Cannot open file \"" + path + "\": the file is in use\n" + std::string(1 << 20, '\n'),
        "Klockownia 3.0");
    ASSERT_EQ(closer.closed, 1);
    EXPECT_LT(closer.text.size(), 1000u);
    EXPECT_EQ(closer.text.rfind("Cannot open file \"/media/cd/xxx", 0), 0u) << closer.text;
    EXPECT_NE(closer.text.find("zwierzeta.svz\": the file is in use"), std::string::npos)
        << closer.text;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(closer.frame.width(), screen.width());
    EXPECT_LE(closer.frame.height(), screen.height());
}

TEST(AlsaSoundPlayerTest, SoundsThatCannotPlayAreSilent) {
    static const std::uint8_t broken[] = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A'};
    const EmbeddedResource resources[] = {
        {ResourceType::Wave, "PLIM", broken, sizeof broken},
        {ResourceType::RCData, "PLUM", broken, sizeof broken},
    };
    const ResourceStore store(resources);
    AlsaSoundPlayer player(store);
    player.PlaySync("Plim");   // malformed
    player.PlaySync("Plum");   // not a sound resource
    player.PlaySync("Final");  // missing
    // Nothing reached the sound library: it is not even loaded (each test runs in a process of
    // its own; a good sound loads it, below).
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(alsa, nullptr);
    if (alsa != nullptr) dlclose(alsa);
}

TEST(AlsaSoundPlayerTest, AGoodSoundLoadsTheSoundLibraryAndPlaysToItsEnd) {
    // The library is opened on this first play; without a sound device the call is silent.
    AlsaSoundPlayer(ResourceStore::Builtin()).PlaySync("Plum");
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(alsa, nullptr);
    if (alsa != nullptr) dlclose(alsa);  // drops only the reference taken here
}

}  // namespace
