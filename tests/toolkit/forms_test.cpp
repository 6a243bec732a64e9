#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/TestWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/QtTestSupport.h"

namespace {

// A window that counts its show and close events and notes whether it was already on screen
// when its show event ran.
class CountingForm : public TForm {
public:
    CountingForm() : TForm(TestTopLevel::Key()) {}
    explicit CountingForm(QWidget& host) : TForm(host) {}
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

// Without the key no form becomes a window of its own; made with its host, it is a part of the
// host's window, whichever form holds it.
static_assert(!std::is_default_constructible_v<TopLevelKey>);
static_assert(!std::is_copy_constructible_v<TopLevelKey> &&
              !std::is_move_constructible_v<TopLevelKey>);
static_assert(!std::is_default_constructible_v<TForm>);

TEST(FormTest, AFormMadeWithItsHostLiesInsideIt) {
    CountingForm main;
    main.SetBounds(0, 0, 700, 500);
    CountingForm board(static_cast<QWidget&>(main));
    CountingForm box(static_cast<QWidget&>(board));
    ShowAndWait(&main);
    board.Show();
    box.Show();
    for (CountingForm* form : {&board, &box}) {
        EXPECT_FALSE(form->isWindow());
        EXPECT_EQ(form->window(), &main);
        EXPECT_EQ(form->windowHandle(), nullptr) << "a native window of its own";
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(QApplication::topLevelWidgets().contains(form));
    }
    EXPECT_EQ(box.parentWidget(), &board);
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
        QCoreApplication::processEvents();  // a nested turn of the loop
        finished = true;
    });
    Watchdog watchdog([] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(finished);
}

TEST(ApplicationTest, TerminateBeforeTheLoopEndsItAtItsFirstTurn) {
    // As when the start-up sequence gives up while the main window is first shown.
    Application::Terminate();
    QCoreApplication::processEvents();  // a turn before the loop runs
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

// Tab walks the stops a form names, in that order, round and round; a stop hidden or disabled is
// passed over; Shift+Tab walks back. A form inside with an order of its own keeps Tab while it is
// shown, and when it hides, the keyboard is back where it was.
TEST(FormTest, TabWalksTheFormsOrderAndAFormInsideKeepsIt) {
    CountingForm main;
    main.SetBounds(0, 0, 400, 300);
    std::vector<std::unique_ptr<TLabel>> labels;
    for (int i = 0; i < 4; ++i) {
        labels.push_back(std::make_unique<TLabel>(&main));
        labels.back()->SetBounds(10, 10 + 30 * i, 80, 20);
        labels.back()->SetName("L" + std::to_string(i));
        labels.back()->SetTabStop(true);
    }
    labels[1]->SetEnabled(false);
    labels[2]->SetVisible(false);
    // Named against creation order, so that Qt's own chain would walk them otherwise.
    main.SetTabOrder([&] {
        return std::vector<QWidget*>{labels[3].get(), labels[2].get(), labels[1].get(),
                                     labels[0].get()};
    });
    ShowAndWait(&main);
    main.setFocus();
    const auto tab = [&](bool back = false) {
        QTest::keyClick(main.windowHandle(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        return main.focusWidget()->objectName().toStdString();
    };
    EXPECT_EQ(tab(), "L3");
    EXPECT_EQ(tab(), "L0");
    EXPECT_EQ(tab(), "L3");
    EXPECT_EQ(tab(true), "L0");
    EXPECT_EQ(tab(true), "L3");

    CountingForm box(static_cast<QWidget&>(main));
    box.SetBounds(100, 100, 200, 100);
    TLabel mark(&box);
    mark.SetBounds(5, 5, 20, 13);
    mark.SetTabStop(true);
    box.SetTabOrder([&] { return std::vector<QWidget*>{&mark}; });
    box.Show();
    EXPECT_EQ(tab(), "");
    EXPECT_EQ(main.focusWidget(), &mark);
    tab();
    EXPECT_EQ(main.focusWidget(), &mark);
    box.Hide();
    EXPECT_EQ(main.focusWidget(), labels[3].get());

    // Without an order of its own, a form inside walks its window's.
    CountingForm board(static_cast<QWidget&>(main));
    board.SetBounds(100, 100, 200, 100);
    board.Show();
    EXPECT_EQ(tab(), "L3");
    EXPECT_EQ(tab(), "L0");
}

// Space and Enter click a tab stop that has the keyboard; its focus is drawn once a key has been
// pressed and gone at the next mouse press.
TEST(FormTest, TabStopsClickByKeyAndShowFocusAfterKeysOnly) {
    CountingForm main;
    main.SetBounds(0, 0, 300, 200);
    TLabel label(&main);
    label.SetBounds(10, 10, 100, 20);
    label.SetCaption("Poziom");
    label.SetTabStop(true);
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    int formKeys = 0;
    main.OnKeyDown = [&](int key, Qt::KeyboardModifiers) { formKeys += key != Qt::Key_Control; };
    ShowAndWait(&main);
    const QImage plain = label.grab().toImage();
    label.setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(main.windowHandle(), key);
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(main.windowHandle(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(main.windowHandle(), Qt::Key_A);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(formKeys, 2);  // on to the form
    EXPECT_NE(label.grab().toImage(), plain);
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(label.grab().toImage(), plain);
    // The keyboard handed back after a click, as a closed box hands it back, shows no focus.
    label.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(label.grab().toImage(), plain);
}
