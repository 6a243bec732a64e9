// The keyboard on the real windows: key events delivered through the window system to whichever
// game window has them, acting on the board of the current mode.
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "AppFixture.h"
#include "app/GameKeys.h"
#include "app/HelpForm.h"
#include "gamedata/Feedback.h"
#include "toolkit/Language.h"

namespace {

// A key pressed while the form (the main window or one inside it) has the keyboard.
void Press(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    form->setFocus();
    QTest::keyClick(form->window()->windowHandle(), key, modifiers);
}

}  // namespace

TEST(GameKeys, KeysAndTheirModifiers) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<GameKey> game;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, GameKey::Left},
        {Qt::Key_Right, Qt::NoModifier, GameKey::Right},
        {Qt::Key_Up, Qt::KeypadModifier, GameKey::Up},  // the keypad's arrows
        {Qt::Key_Down, Qt::NoModifier, GameKey::Down},
        // The reading cursor: no slide, and none of Orca's keys (Insert, Caps Lock, the keypad's).
        {Qt::Key_Left, Qt::ControlModifier, GameKey::CursorLeft},
        {Qt::Key_Right, Qt::ControlModifier, GameKey::CursorRight},
        {Qt::Key_Up, Qt::ControlModifier, GameKey::CursorUp},
        {Qt::Key_Down, Qt::ControlModifier, GameKey::CursorDown},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_B, Qt::NoModifier, GameKey::ReadBoard},
        {Qt::Key_G, Qt::NoModifier, GameKey::ReadGap},
        {Qt::Key_C, Qt::NoModifier, GameKey::ReadCounter},
        {Qt::Key_R, Qt::NoModifier, GameKey::ReadStatus},
        {Qt::Key_C, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Z, Qt::ControlModifier, GameKey::Undo},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, GameKey::Redo},
        {Qt::Key_Y, Qt::ControlModifier, GameKey::Redo},
        {Qt::Key_Z, Qt::NoModifier, std::nullopt},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_H, Qt::NoModifier, GameKey::Hint},
        {Qt::Key_H, Qt::ShiftModifier, GameKey::Hint},  // caps or shift: still H
        {Qt::Key_H, Qt::ControlModifier, std::nullopt},
        // Ctrl+plus as it comes: with Shift on the "=" key, without it, from the keypad.
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, GameKey::ZoomIn},
        {Qt::Key_Equal, Qt::ControlModifier, GameKey::ZoomIn},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, GameKey::ZoomIn},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, GameKey::ZoomOut},
        {Qt::Key_Minus, Qt::ControlModifier, GameKey::ZoomOut},
        {Qt::Key_Plus, Qt::NoModifier, std::nullopt},
        {Qt::Key_Minus, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_F2, Qt::NoModifier, GameKey::Results},
        {Qt::Key_F2, Qt::ControlModifier, std::nullopt},
        {Qt::Key_N, Qt::ControlModifier, GameKey::NewGame},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_N, Qt::NoModifier, GameKey::TileNumbers},
        {Qt::Key_N, Qt::ShiftModifier, GameKey::TileNumbers},
        {Qt::Key_F1, Qt::NoModifier, GameKey::Help},
        {Qt::Key_O, Qt::NoModifier, GameKey::Options},
        {Qt::Key_S, Qt::ShiftModifier, GameKey::Sound},
        {Qt::Key_S, Qt::ControlModifier, std::nullopt},
        {Qt::Key_O, Qt::ControlModifier, std::nullopt},
        {Qt::Key_P, Qt::NoModifier, GameKey::PictureChoice},
        {Qt::Key_P, Qt::ControlModifier, std::nullopt},
        {Qt::Key_L, Qt::ShiftModifier, GameKey::Level},
        {Qt::Key_M, Qt::NoModifier, GameKey::OtherMode},
        {Qt::Key_M, Qt::AltModifier, std::nullopt},
        {Qt::Key_Escape, Qt::NoModifier, GameKey::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GameKeyOf(c.key, c.modifiers), c.game);
    }
}

namespace {

QString SourceFile(const char* path) {
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../") + QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// How a list of rows prints, for a message that shows the table to paste.
std::string Printed(const std::vector<HelpForm::Row>& rows) {
    std::string out;
    for (const auto& row : rows)
        out += "| " + row.keys.toStdString() + " | " + row.what.toStdString() + " |\n";
    return out;
}

}  // namespace

// The README's and the manual page's lists of keys are the key table's rows in English, so
// they cannot drift from the keys the game answers and the help form shows.
TEST(GameKeys, TheReadmeAndTheManualPageListTheKeyTable) {
    const GameLanguage english(Language::English);
    const std::vector<HelpForm::Row> rows = HelpForm::Rows();
    ASSERT_EQ(rows.size(), std::size(kKeyRows));
    EXPECT_EQ(rows[0].keys.toStdString(), "Tab, Shift+Tab");  // translated, not the Polish

    std::vector<HelpForm::Row> readme;
    const QString text = SourceFile("README.md");
    const qsizetype header = text.indexOf(QStringLiteral("| key | what it does |"));
    ASSERT_GE(header, 0);
    const QStringList lines = text.mid(header).split(u'\n');
    for (qsizetype i = 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        const QStringList cells = lines[i].split(QStringLiteral(" | "));
        ASSERT_EQ(cells.size(), 2) << lines[i].toStdString();
        readme.push_back({cells[0].mid(2), cells[1].chopped(2)});
    }
    EXPECT_EQ(Printed(readme), Printed(rows));

    std::vector<HelpForm::Row> manual;
    const QString page = SourceFile("resources/linux/klockownia.6");
    const qsizetype keys = page.indexOf(QStringLiteral(".SH KEYS\n"));
    ASSERT_GE(keys, 0);
    const QString section = page.mid(keys, page.indexOf(QStringLiteral("\n.SH "), keys + 1) - keys);
    static const QRegularExpression entry(QStringLiteral("\\.TP\n\\.B ([^\n]*)\n([^.][^\n]*)"));
    for (auto m = entry.globalMatch(section); m.hasNext();) {
        const auto match = m.next();
        manual.push_back({match.captured(1), match.captured(2)});
    }
    EXPECT_EQ(Printed(manual), Printed(rows));
}

class Keys : public GameFixture {
protected:
    TFPuzzle& PictureGameOn() {
        TFPuzzle& w = Shown();
        fake.random.script = {0};  // walk 30
        Click(w.LNowaPlansza);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(PictureState(), PlayState::Playing);
        return w;
    }
    const SlidingBoard& PictureBoard() const { return game->FPuzzle->Game().Board(); }
    const SlidingBoard& ClassicBoard() const { return game->FGlowne->Game().Board(); }
};

TEST_F(Keys, PictureBoardAnswersArrowsUndoRedoAndHint) {
    TFPuzzle& w = PictureGameOn();
    const SlidingBoard start = PictureBoard();
    const int gap = start.Gap();
    // Whichever arrow finds a tile; the walk leaves the gap somewhere with a neighbour.
    Qt::Key arrow = Qt::Key_Left;
    SlideDirection direction = SlideDirection::Left;
    for (auto [k, d] :
         {std::pair{Qt::Key_Left, SlideDirection::Left},
          std::pair{Qt::Key_Right, SlideDirection::Right},
          std::pair{Qt::Key_Up, SlideDirection::Up}, std::pair{Qt::Key_Down, SlideDirection::Down}})
        if (start.CellSlidingTowards(d) != 0) {
            arrow = k;
            direction = d;
            break;
        }
    const int cell = start.CellSlidingTowards(direction);
    fake.log.events.clear();
    Press(&w, arrow);
    EXPECT_EQ(PictureState(), PlayState::Playing);  // a picture move has no slide to wait for
    EXPECT_EQ(PictureBoard().Gap(), cell);
    EXPECT_EQ(PictureBoard().TileAt(gap), start.TileAt(cell));
    EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plum"}));
    // The board picture shows the move: the gap's cell now holds the tile's pixels.
    const QImage board = w.ImObraz->grab().toImage();
    EXPECT_NE(board.pixel(CellCentre(w, gap, 4) - w.ImObraz->mapTo(&w, QPoint(0, 0))),
              board.pixel(CellCentre(w, cell, 4) - w.ImObraz->mapTo(&w, QPoint(0, 0))));

    Press(&w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PictureBoard(), start);
    EXPECT_EQ(w.LKomentarz->Caption(), kUndoneText);
    Press(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(PictureBoard().Gap(), cell);
    EXPECT_EQ(w.LKomentarz->Caption(), kRedoneText);
    Press(&w, Qt::Key_Z, Qt::ControlModifier);
    Press(&w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(PictureBoard().Gap(), cell);

    fake.log.events.clear();
    Press(&w, Qt::Key_H);
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(fake.log.Only("work").size(), 1u);
    EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plum"}));
    EXPECT_NE(PictureBoard().Gap(), cell);
}

TEST_F(Keys, BeforeTheFirstGameKeysGetTheNotPlayingAnswer) {
    TFPuzzle& w = Shown();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_H}) {
        fake.log.events.clear();
        Press(&w, key);
        EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
        EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plim"}));
    }
}

// In classic mode the keys move the classic board, from the classic window and from the main
// window alike; the picture board stays as it is.
TEST_F(Keys, ClassicModeKeysMoveTheClassicBoardFromEitherWindow) {
    TFPuzzle& w = PictureGameOn();
    const SlidingBoard picture = PictureBoard();
    Click(w.LKlasyczna);
    fake.random.script = {0};
    fake.random.next = 0;
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);

    for (QWidget* window : {static_cast<QWidget*>(game->FGlowne), static_cast<QWidget*>(&w)}) {
        const SlidingBoard before = ClassicBoard();
        Qt::Key arrow =
            before.CellSlidingTowards(SlideDirection::Left) != 0 ? Qt::Key_Left : Qt::Key_Right;
        Press(window, arrow);
        EXPECT_EQ(ClassicState(), PlayState::Sliding);
        fake.scheduler.RunUntilIdle();
        EXPECT_NE(ClassicBoard(), before);
        EXPECT_EQ(PictureBoard(), picture);
        // The tile's button stands on the gap's old place.
        const int tile = ClassicBoard().TileAt(before.Gap());
        const QPoint home = game->FGlowne->Tile(tile)->pos();
        Press(window, Qt::Key_Z, Qt::ControlModifier);
        fake.scheduler.RunUntilIdle();
        EXPECT_EQ(ClassicBoard(), before);
        EXPECT_NE(game->FGlowne->Tile(tile)->pos(), home);
    }
}

// Keys pressed while a classic tile slides wait for it, the latest first: an arrow, then an
// undo that takes the sliding move back as soon as it has arrived.
TEST_F(Keys, KeysDuringAClassicSlideWaitForIt) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    fake.random.script = {0};
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    ASSERT_EQ(ClassicState(), PlayState::Playing);
    const SlidingBoard before = ClassicBoard();
    const Qt::Key arrow =
        before.CellSlidingTowards(SlideDirection::Left) != 0 ? Qt::Key_Left : Qt::Key_Right;
    fake.log.events.clear();
    Press(game->FGlowne, arrow);
    ASSERT_EQ(ClassicState(), PlayState::Sliding);
    Press(game->FGlowne, Qt::Key_Down);
    Press(game->FGlowne, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(fake.log.Only("sound:").empty());
    fake.scheduler.RunUntilIdle();
    EXPECT_EQ(ClassicBoard(), before);
    EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plum", "sound:Plum"}));
    EXPECT_EQ(w.LKomentarz->Caption(), kUndoneText);
    EXPECT_EQ(ClassicState(), PlayState::Playing);
}

// An arrow stands for a click on the tile it takes: during a classic shuffle the tiles take no
// clicks, so the arrows get nothing either; during a picture shuffle both get the not-playing
// answer.
TEST_F(Keys, DuringAShuffleArrowsGetWhatClicksGet) {
    TFPuzzle& w = Shown();
    Click(w.LKlasyczna);
    Click(w.LNowaPlansza);
    fake.scheduler.RunNext();  // the first step's pause
    ASSERT_EQ(ClassicState(), PlayState::Shuffling);
    fake.log.events.clear();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        Press(game->FGlowne, key);
    EXPECT_TRUE(fake.log.Only("sound:").empty());
    EXPECT_NE(w.LKomentarz->Caption(), kNotPlayingText);
    fake.scheduler.RunUntilIdle();

    Click(w.LObrazkowa);
    fake.scheduler.RunUntilIdle();
    Click(w.LNowaPlansza);
    fake.scheduler.RunNext();
    fake.scheduler.RunNext();
    ASSERT_EQ(PictureState(), PlayState::Shuffling);
    fake.log.events.clear();
    Press(&w, Qt::Key_Left);
    EXPECT_EQ(w.LKomentarz->Caption(), kNotPlayingText);
    EXPECT_EQ(fake.log.Only("sound:"), (std::vector<std::string>{"sound:Plim"}));
}
