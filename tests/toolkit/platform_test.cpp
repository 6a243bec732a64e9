#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/QtTestSupport.h"
#include "toolkit/WaveFile.h"

namespace {

class FixedClock : public Clock {
public:
    // Stands still until a test sets it, so two generators reseeded in turn see the same time and
    // must draw alike.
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
    // With 5000 draws over 26 values each comes up about 192 times on average, so a value never
    // seen means the range is cut short, not bad luck. The fixed clock also makes the outcome
    // repeatable.
    EXPECT_EQ(seen.size(), 26u) << "every comment can come up, the last one included";
    EXPECT_EQ(a.Random(1), 0);
    // A range of zero has no valid draw; the answer must still be 0, not a division by zero.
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
    QtWorker worker;
    AlsaSoundPlayer player(store, worker);
    player.Play("Plim");   // malformed
    player.Play("Plum");   // not a sound resource
    player.Play("Final");  // missing
    EXPECT_EQ(worker.Running(), 0);
    // Nothing reached the sound library: it is not even loaded (each test runs in a process of
    // its own).
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(alsa, nullptr);
    if (alsa != nullptr) dlclose(alsa);
}

// ALSA's default device as a file the test can see (and the process's open files show), from
// a home of the tests' own: ALSA reads its configuration once a process, at the first open,
// from there, so every test of the suite shares the one home.
class SoundDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = std::make_unique<QTemporaryDir>();
        std::ofstream(home_->filePath(".asoundrc").toStdString())
            << "pcm.!default { type file; slave.pcm \"null\"; file \""
            << home_->filePath("played.raw").toStdString() << "\"; format \"raw\" }\n";
    }
    static void TearDownTestSuite() { home_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(home_->isValid());
        played_ = home_->filePath("played.raw").toStdString();
        std::filesystem::remove(played_);
        setenv("HOME", home_->path().toLocal8Bit().constData(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        if (oldHome_) setenv("HOME", oldHome_->c_str(), 1);
    }
    // Whether the process has the device's file, or any sound device, open now.
    bool DeviceOpen() const {
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
            if (target == played_ || target.rfind("/dev/snd/", 0) == 0) return true;
        }
        return false;
    }
    // Turns the loop until the worker's jobs are over; whether the open files showed the device
    // meanwhile.
    bool WaitForTheSounds(QtWorker& worker) {
        bool opened = false;
        QElapsedTimer waited;
        waited.start();
        do {
            QCoreApplication::processEvents();
            opened = opened || DeviceOpen();
        } while (worker.Running() > 0 && waited.elapsed() < 10'000);
        QCoreApplication::processEvents();  // the jobs' done steps
        return opened;
    }

    static inline std::unique_ptr<QTemporaryDir> home_;
    std::string played_;
    const bool alsaBefore_ = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (alsa != nullptr) dlclose(alsa);
        return alsa != nullptr;
    }();
    std::optional<std::string> oldHome_ =
        getenv("HOME") ? std::optional<std::string>(getenv("HOME")) : std::nullopt;
};

TEST_F(SoundDeviceTest, OffOpensNoDeviceAndLoadsNoSoundLibrary) {
    QtWorker worker;
    AlsaSoundPlayer player(ResourceStore::Builtin(), worker);
    player.SetOn(false);
    for (const char* name : {"Plum", "Plim", "Final"}) player.Play(name);
    EXPECT_EQ(worker.Running(), 0);
    EXPECT_FALSE(WaitForTheSounds(worker));
    EXPECT_FALSE(std::filesystem::exists(played_));
    // Nothing of ALSA in the process at all, when no test before has loaded it here.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_TRUE(alsa == nullptr || alsaBefore_);
    if (alsa != nullptr) dlclose(alsa);

    // On again, the same player plays: the device's file is opened and written.
    player.SetOn(true);
    player.Play("Plum");
    WaitForTheSounds(worker);
    ASSERT_TRUE(std::filesystem::exists(played_));
    EXPECT_GT(std::filesystem::file_size(played_), 1000u);
    EXPECT_FALSE(DeviceOpen());  // closed when the sound is over
}

// The sound plays on the worker: the game's thread has the call back while the device cannot
// even be opened (a pipe nobody reads yet holds the worker at the open).
TEST_F(SoundDeviceTest, TheGameNeverWaitsForASound) {
    ASSERT_EQ(mkfifo(played_.c_str(), 0600), 0);
    QtWorker worker;
    AlsaSoundPlayer player(ResourceStore::Builtin(), worker);
    player.Play("Final");
    EXPECT_EQ(worker.Running(), 1);
    player.Play("Plum");  // cuts the fanfare short

    const int pipe = open(played_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    std::size_t heard = 0;
    const auto hear = [&] {
        char bytes[4096];
        for (ssize_t got; (got = read(pipe, bytes, sizeof bytes)) > 0;)
            heard += static_cast<std::size_t>(got);
    };
    QElapsedTimer waited;
    waited.start();
    while (worker.Running() > 0 && waited.elapsed() < 10'000) {
        hear();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();  // the jobs' done steps
    hear();                             // a short sound fits the pipe whole
    close(pipe);
    EXPECT_GT(heard, 0u);
    EXPECT_EQ(worker.Running(), 0);
    EXPECT_FALSE(DeviceOpen());
}

}  // namespace
