// A third mode, made here, joins the window through the one list of modes: nothing of the window,
// its keys, its screen readers or its results box names the modes it holds.
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <memory>

#include "AppFixture.h"
#include "app/GameAccessibility.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/WindowMode.h"

namespace {

constexpr std::array<LevelBall, 2> kTinyBalls{{
    {248, 17, "Mały", 2, 0, 240},
    {222, 17, "Średni", 3, 0, 218},
}};

// A 3×3 board with no picture and no slide, shown on a form of one button per cell.
class TinyGame final : public ModeGame, private BoardPlayView {
public:
    explicit TinyGame(TFPuzzle& window)
        : play_({}, window.GamePlatform(), ResourceStore::Builtin(), *this) {
        play_.SetBoard(SlidingBoard(3));
    }
    BoardPlay& Play() override { return play_; }
    const BoardPlay& Play() const override { return play_; }
    ResultLevel ResultsLevel() const override { return {ResultLevel::Kind::Classic, 3}; }
    void NewGame() override {}
    void EndGame() override { play_.Stop(); }

private:
    BoardPlay play_;
};

class TinyBoard : public TForm {
public:
    explicit TinyBoard(QWidget& host) : TForm(host) {
        SetBounds(200, 150, 90, 30);
        Cell = new TLabel(this);
        Cell->SetName("TinyCell");
        Cell->SetBounds(0, 0, 30, 30);
        Cell->SetCaption("1");
        Cell->SetTabStop(true);
    }
    TLabel* Cell;
};

class TinyMode final : public WindowMode {
public:
    explicit TinyMode(TFPuzzle& window) : TinyMode(window, std::make_unique<TinyGame>(window)) {}

    void Enter() override {
        ++entered;
        board.Show();
    }
    void Leave() override {
        ++left;
        board.Close();
    }
    void PickLevel(int ball) override { picked = ball; }
    std::vector<QWidget*> BoardStops() const override { return {board.Cell}; }
    TForm* BoardForm() const override { return const_cast<TinyBoard*>(&board); }
    void DescribeBoard() override {
        GameReaders::DescribeBoard(&board, *game, {true, [](int) { return QRect(0, 0, 30, 30); }});
    }
    void ShowTileNumbers(bool) override {}
    std::vector<ResultsRow> ResultsRows() const override {
        return {{{ResultLevel::Kind::Classic, 3}, "Tiny 3×3"}};
    }

    int entered = 0;
    int left = 0;
    int picked = 0;
    std::unique_ptr<TinyGame> game;
    TinyBoard board;

private:
    TinyMode(TFPuzzle& window, std::unique_ptr<TinyGame> made)
        : WindowMode(
              *made, window.PTlo, window.Store(), MakeLabel(window),
              {{"PPoziomTiny", "ImageTiny", "PKulkaTiny", "ImageKulkaTiny", "LTiny", "SuwakKlas"},
               kTinyBalls,
               0,
               "tiny %1",
               "tiny offered"}),
          game(std::move(made)),
          board(window) {}

    static TLabel* MakeLabel(TFPuzzle& window) {
        auto* label = new TLabel(window.PTlo);
        label->SetName("LTiny");
        label->SetBounds(10, 10, 60, 20);
        label->SetCaption("Tiny");
        return label;
    }
};

void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target->window()->windowHandle(), key, modifiers);
}

bool CheckedForReaders(QWidget* label) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
    return reader != nullptr && reader->state().checked;
}

class ThirdMode : public GameFixture {};

TEST_F(ThirdMode, JoinsTheKeysTheTabWalkTheReadersAndTheResults) {
    KlockowniaApp& app = Build();
    auto made = std::make_unique<TinyMode>(*app.FPuzzle);
    TinyMode& tiny = *made;
    app.AddMode(std::move(made));
    app.Start();
    QApplication::processEvents();
    fake.scheduler.RunUntilIdle();
    TFPuzzle& w = *app.FPuzzle;
    ASSERT_EQ(w.Modes().size(), 3u);

    // M walks the modes in their order, round to the first.
    const auto on = [&w] { return &w.ModeOn(); };
    std::vector<WindowMode*> seen;
    for (int i = 0; i < 3; ++i) {
        Key(&w, Qt::Key_M);
        fake.scheduler.RunUntilIdle();
        seen.push_back(on());
        // Readers see the third mode's radio button checked only while it is on, and so the
        // others'.
        for (const auto& mode : w.Modes())
            EXPECT_EQ(CheckedForReaders(mode->Label()), mode.get() == on()) << i;
    }
    EXPECT_EQ(seen, (std::vector<WindowMode*>{w.Modes()[1].get(), &tiny, w.Modes()[0].get()}));
    EXPECT_EQ(tiny.entered, 1);
    EXPECT_EQ(tiny.left, 1);
    EXPECT_FALSE(tiny.board.isVisible());

    // On: its board is last in the Tab walk, and its keys are the window's.
    const auto next = [&] {
        Key(&w, Qt::Key_M);
        fake.scheduler.RunUntilIdle();
    };
    next();
    next();
    ASSERT_EQ(on(), &tiny);
    EXPECT_TRUE(tiny.board.isVisible());
    EXPECT_EQ(w.LKlasyczna->FontColor(), kLabelWhite);
    EXPECT_EQ(tiny.Label()->FontColor(), kLabelSilver);
    // Tab reaches its label, with the others' in reading order, and its board last.
    std::vector<QWidget*> walked;
    for (int i = 0; i < 20 && (walked.empty() || walked.back() != tiny.board.Cell); ++i) {
        Key(&w, Qt::Key_Tab);
        walked.push_back(w.focusWidget());
    }
    const auto at = [&walked](QWidget* control) {
        return std::find(walked.begin(), walked.end(), control) - walked.begin();
    };
    EXPECT_EQ(walked.back(), tiny.board.Cell);
    EXPECT_LT(at(tiny.Label()), at(w.LKlasyczna));
    EXPECT_LT(at(w.LKlasyczna), at(w.LObrazkowa));
    EXPECT_LT(at(w.LObrazkowa), at(w.LPoziom));
    w.ImTlo->OnMouseMove(0, 0);
    EXPECT_EQ(w.LKomentarz->Caption(), "tiny " + tiny.Levels().LevelName().toStdString());

    // Its slider opens under "Poziom", its balls pick its levels.
    Key(&w, Qt::Key_L);
    EXPECT_TRUE(tiny.Levels().Panel->isVisible());
    Click(tiny.Levels().Label(2));
    EXPECT_EQ(tiny.picked, 2);
    EXPECT_FALSE(tiny.Levels().Panel->isVisible());
    EXPECT_EQ(tiny.Levels().Marked(), 2);

    // F2 lists its levels after the others'.
    Key(&w, Qt::Key_F2);
    ResultsBox* box = w.Score().Box();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->Rows.empty());
    EXPECT_EQ(box->Rows.size(), kResultLevelCount + 1);
    EXPECT_EQ(box->Rows.back()[0]->Caption(), "Tiny 3×3");
    box->Close();

    // Its board reads as a table of its game's cells.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&tiny.board);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->childCount(), 9);
}

}  // namespace
