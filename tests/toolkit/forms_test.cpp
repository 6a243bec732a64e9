#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <span>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtTestSupport.h"

namespace {

// A window that counts its show and close events and notes whether it was already on screen
// when its show event ran.
class CountingForm : public TForm {
public:
    using TForm::TForm;
    int shows = 0;
    int closes = 0;
    bool onScreenAtShow = false;
    std::function<void()> onShow;

protected:
    void FormShow() override {
        ++shows;
        onScreenAtShow = windowHandle() != nullptr && windowHandle()->isExposed();
        if (onShow) onShow();
    }
    void FormClose() override { ++closes; }
};

// Ends a loop that a faulty toolkit would never end, so the test fails instead of hanging.
struct Watchdog {
    explicit Watchdog(std::function<void()> rescue) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, std::move(rescue));
        timer.start(5000);
    }
    QTimer timer;
};

// A modal form inside the main window: the rest of the window takes neither clicks nor keys
// until it is hidden, and it has the keyboard meanwhile.
TEST(FormTest, ShowModalBlocksTheRestOfItsWindowUntilHidden) {
    CountingForm main;
    main.SetBounds(0, 0, 700, 500);
    TLabel target(&main);
    target.SetBounds(10, 10, 100, 20);
    int targetClicks = 0;
    target.OnClick = [&] { ++targetClicks; };
    int mainKeys = 0;
    main.OnKeyDown = [&](int, Qt::KeyboardModifiers) { ++mainKeys; };
    ShowAndWait(&main);

    CountingForm about(static_cast<QWidget&>(main));
    about.SetBounds(400, 100, 230, 263);
    TLabel close(&about);
    close.SetBounds(200, 8, 20, 13);
    close.OnClick = [&] { about.Close(); };

    about.ShowModal();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.IsModalShowing());
    EXPECT_TRUE(about.hasFocus());
    RealClick(&target);
    EXPECT_EQ(targetClicks, 0) << "the main window took a click under the modal form";
    QTest::keyClick(&about, Qt::Key_Left);
    EXPECT_EQ(mainKeys, 0) << "a key of the modal form reached the main window";
    EXPECT_TRUE(about.hasFocus()) << "a refused click took the keyboard";
    RealClick(&close);

    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.IsModalShowing());
    EXPECT_EQ(about.shows, 1);
    EXPECT_EQ(about.closes, 1) << "closing through Close runs FormClose";
    RealClick(&target);
    EXPECT_EQ(targetClicks, 1) << "input comes back after the modal form is gone";
}

TEST(FormTest, FormShowRunsBeforeEveryShowingAndPlacesTheWindow) {
    CountingForm form;
    form.SetBounds(0, 0, 230, 263);
    form.SetPositionScreenCenter(true);
    form.onShow = [&] {
        form.SetLeft(184);
        form.SetTop(124);
    };
    const Point screen = Application::ScreenSize();
    form.Show();
    EXPECT_EQ(form.shows, 1);
    EXPECT_FALSE(form.onScreenAtShow);
    // The first showing is centred after FormShow; later ones keep FormShow's place.
    EXPECT_EQ(form.Left(), std::max(0, (screen.X - 230) / 2));
    EXPECT_EQ(form.Top(), std::max(0, (screen.Y - 263) / 2));
    form.Hide();
    form.Show();
    EXPECT_EQ(form.shows, 2);
    EXPECT_EQ(form.Left(), 184);
    EXPECT_EQ(form.Top(), 124);
    form.Hide();
}

TEST(FormTest, SystemCloseOfTheMainWindowEndsTheLoopAfterFormClose) {
    CountingForm main;  // the first window made is the main window
    CountingForm other;
    ShowAndWait(&main);
    ShowAndWait(&other);
    bool loopWentOn = false;
    QTimer::singleShot(0, [&] {
        other.close();  // a secondary window closes without ending anything
        QTimer::singleShot(0, [&] {
            loopWentOn = true;
            main.close();
        });
    });
    Watchdog watchdog([] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(loopWentOn);
    EXPECT_EQ(other.closes, 1);
    EXPECT_EQ(main.closes, 1);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(Application::Terminated());
}

// The game has one window: its forms go to the task bar and come back inside it.
TEST(ApplicationTest, MinimizeSendsTheWindowAwayWithItsFormsInside) {
    CountingForm main;
    main.SetBounds(0, 0, 700, 500);
    CountingForm classic(static_cast<QWidget&>(main));
    CountingForm about(static_cast<QWidget&>(main));  // hidden: stays hidden
    ShowAndWait(&main);
    EXPECT_FALSE(classic.isVisible()) << "a form inside is shown only when asked";
    classic.Show();
    Application::Minimize();
    EXPECT_TRUE(main.isMinimized());

    main.showNormal();  // the user restores the game from its task-bar button
    EXPECT_TRUE(classic.isVisible());
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(classic.shows, 1) << "coming back is not a new showing";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == &main || !w->isVisible()) << "a window besides the main one";
}

TEST(ApplicationTest, TerminateInsideAHandlerLetsTheHandlerFinishFirst) {
    bool finished = false;
    QTimer::singleShot(0, [&] {
        Application::Terminate();
        Application::ProcessMessages();  // a shuffle goes on pumping messages
        finished = true;
    });
    Watchdog watchdog([] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(finished);
}

TEST(ApplicationTest, TerminateBeforeTheLoopEndsItAtItsFirstTurn) {
    // As when the start-up sequence gives up while the main window is first shown.
    Application::Terminate();
    Application::ProcessMessages();  // the start-up goes on processing messages
    EXPECT_TRUE(Application::Terminated());
    bool laterWork = false;
    QTimer::singleShot(1000, [&] { laterWork = true; });
    Watchdog watchdog([] { QCoreApplication::exit(1); });
    EXPECT_EQ(Application::Run(), 0);
    EXPECT_FALSE(laterWork);
}

TEST(ApplicationTest, WorkAreaEdgesExcludeRightAndBottom) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const Rect area = Application::WorkArea();
    EXPECT_EQ(area.Left, available.left());
    EXPECT_EQ(area.Top, available.top());
    EXPECT_EQ(area.Right - area.Left, available.width());
    EXPECT_EQ(area.Bottom - area.Top, available.height());
}

}  // namespace

TEST(PngIconTest, ReadsPngDataAndGivesANullIconForAnythingElse) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0, 64, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const auto bytes = [](const QByteArray& a) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(a.data()),
                                             static_cast<std::size_t>(a.size()));
    };

    const QIcon icon = PngIcon(bytes(png));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixelColor(5, 5), QColor(0, 64, 0));
    EXPECT_TRUE(PngIcon(bytes(QByteArray("GIF89a not a png"))).isNull());
    EXPECT_TRUE(PngIcon({}).isNull());
}
