// The player's options: each reached by mouse, keyboard and screen reader in the options form,
// each kept in the settings file for the next run, and each at the game's own behaviour until
// the player turns it on.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "app/OptionsForm.h"
#include "toolkit/Language.h"

namespace {

std::string SettingsText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Key(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form->window()->windowHandle(), key, modifiers);
}

class Options : public GameFixture {
protected:
    TFPuzzle& ShownWithFile() {
        return Shown(ResourceStore::Builtin(), KeptFiles{.choices = file, .game = {}});
    }
    OptionsForm& Opened(TFPuzzle& w) {
        Key(&w, Qt::Key_O);
        EXPECT_NE(w.OptionsBox(), nullptr);
        EXPECT_TRUE(w.OptionsBox()->isVisible());
        return *w.OptionsBox();
    }
    QTemporaryDir dir;
    std::filesystem::path file = dir.filePath("klockownia/settings").toStdString();
};

}  // namespace

TEST_F(Options, TheDefaultsAreTheGamesOwnBehaviour) {
    TFPuzzle& w = ShownWithFile();
    EXPECT_EQ(w.Options(), GameOptions{});
    EXPECT_TRUE(w.Options().sound);
    EXPECT_FALSE(w.Options().runs);
    EXPECT_FALSE(w.Options().drag);
    EXPECT_TRUE(fake.sound.On());
    EXPECT_FALSE(w.Game().Play().Runs());
    EXPECT_FALSE(w.Game().Play().Drag());
}

// Each check by each way in: the option changes, the form shows it, a reader reads it checked,
// the status line tells it, and the next run starts with it.
TEST_F(Options, EachCheckByMouseKeyboardAndReaderIsKept) {
    using Way = std::function<void(TLabel*)>;
    const std::pair<const char*, Way> ways[] = {
        {"mouse", [](TLabel* check) { Click(check); }},
        {"keyboard",
         [](TLabel* check) {
             check->setFocus(Qt::TabFocusReason);
             Key(check, Qt::Key_Space);
         }},
        {"reader",
         [](TLabel* check) {
             QAccessible::queryAccessibleInterface(check)->actionInterface()->doAction(
                 QAccessibleActionInterface::pressAction());
         }},
    };
    struct Case {
        OptionsForm::Check check;
        std::function<bool(const GameOptions&)> value;
    };
    const Case cases[] = {
        {OptionsForm::kSound, [](const GameOptions& o) { return o.sound; }},
        {OptionsForm::kRuns, [](const GameOptions& o) { return o.runs; }},
        {OptionsForm::kDrag, [](const GameOptions& o) { return o.drag; }},
        {OptionsForm::kFitScreen, [](const GameOptions& o) { return o.fitScreen; }},
    };
    for (const auto& [way, act] : ways)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + " " + OptionsForm::CheckName(c.check).toStdString());
            std::filesystem::remove(file);
            TFPuzzle& w = ShownWithFile();
            const bool before = c.value(w.Options());
            OptionsForm& form = Opened(w);
            TLabel* check = form.Checks[c.check];
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(check);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->role(), QAccessible::CheckBox);
            EXPECT_EQ(reader->state().checked, before);
            act(check);
            EXPECT_EQ(c.value(w.Options()), !before);
            EXPECT_EQ(reader->state().checked, !before);
            EXPECT_EQ(check->Caption().rfind(!before ? "[x] " : "[  ] ", 0), 0u);
            EXPECT_NE(w.LKomentarz->Caption().find(OptionsForm::CheckName(c.check).toStdString()),
                      std::string::npos);
            fake.scheduler.RunUntilIdle();
            game.reset();
            // The next run.
            TFPuzzle& again = ShownWithFile();
            EXPECT_EQ(c.value(again.Options()), !before) << SettingsText(file);
            game.reset();
        }
}

TEST_F(Options, SoundOffPlaysNothingAndTheKeyTurnsItBack) {
    TFPuzzle& w = ShownWithFile();
    Key(&w, Qt::Key_S);
    EXPECT_FALSE(w.Options().sound);
    EXPECT_FALSE(fake.sound.On());
    EXPECT_EQ(w.LKomentarz->Caption(), "Dźwięk wyłączony (klawisz S)");
    fake.log.events.clear();
    Click(w.LNowaPlansza);
    fake.scheduler.RunUntilIdle();
    w.Game().PressCell(1);  // a tile that cannot move: "Plim" when the sound is on
    for (const std::string& e : fake.log.events) EXPECT_NE(e.rfind("sound:", 0), 0u) << e;
    Key(&w, Qt::Key_S);
    EXPECT_TRUE(fake.sound.On());
    EXPECT_EQ(w.LKomentarz->Caption(), "Dźwięk włączony (klawisz S)");
    w.Game().PressCell(1);
    EXPECT_EQ(fake.log.events.back(), "sound:Plim");
}

// Runs and drag on reach both modes' games, the classic one too, made after the main window.
TEST_F(Options, RunsAndDragReachBothGames) {
    TFPuzzle& w = ShownWithFile();
    OptionsForm& form = Opened(w);
    Click(form.Checks[OptionsForm::kRuns]);
    Click(form.Checks[OptionsForm::kDrag]);
    for (const BoardPlay* play : {&w.Game().Play(), &game->FGlowne->Game().Play()}) {
        EXPECT_TRUE(play->Runs());
        EXPECT_TRUE(play->Drag());
    }
    fake.scheduler.RunUntilIdle();
    game.reset();
    TFPuzzle& again = ShownWithFile();
    for (const BoardPlay* play : {&again.Game().Play(), &game->FGlowne->Game().Play()}) {
        EXPECT_TRUE(play->Runs());
        EXPECT_TRUE(play->Drag());
    }
}

// The file keeps what other parts of the game wrote there, and a value it cannot read is the
// option's default.
TEST_F(Options, TheSettingsFileKeepsOtherKeysAndBadValuesAreDefaults) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "klockownia-settings 1\nmode=classic\noptions.runs=yes\n"
                           "options.later=9\noptions.sound=0\n";
    TFPuzzle& w = ShownWithFile();
    EXPECT_FALSE(w.Options().runs);
    EXPECT_FALSE(w.Options().sound);
    Key(&w, Qt::Key_S);
    fake.scheduler.RunUntilIdle();
    const std::string text = SettingsText(file);
    EXPECT_NE(text.find("mode=classic"), std::string::npos) << text;
    EXPECT_NE(text.find("options.later=9"), std::string::npos) << text;  // a later version's
    EXPECT_NE(text.find("options.sound=1"), std::string::npos) << text;
}

TEST_F(Options, TheFormClosesByEscOAndItsMark) {
    const std::function<void(OptionsForm&)> closers[] = {
        [](OptionsForm& f) { Key(&f, Qt::Key_Escape); },
        [](OptionsForm& f) { Key(&f, Qt::Key_O); },
        [](OptionsForm& f) { Click(f.CloseMark); },
    };
    for (const auto& close : closers) {
        TFPuzzle& w = ShownWithFile();
        OptionsForm& form = Opened(w);
        close(form);
        EXPECT_FALSE(form.isVisible());
        Click(w.LOpcje);  // its label opens it again
        EXPECT_TRUE(form.isVisible());
        game.reset();
    }
}

// The zoom and "fit the screen" are kept for the next run; a value no step has is the default.
TEST_F(Options, TheNextRunStartsAtTheKeptZoom) {
    TFPuzzle& w = ShownWithFile();
    EXPECT_EQ(w.Options().zoom, 100);
    EXPECT_FALSE(w.Options().fitScreen);
    w.Frame().AskMaximized();
    w.resize(1300, 900);
    QApplication::processEvents();
    Key(&w, Qt::Key_Plus, Qt::ControlModifier);
    Key(&w, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(w.Frame().Zoom(), 1.5);
    fake.scheduler.RunUntilIdle();
    EXPECT_NE(SettingsText(file).find("options.zoom=150"), std::string::npos) << SettingsText(file);
    game.reset();

    TFPuzzle& again = ShownWithFile();
    EXPECT_EQ(again.Options().zoom, 150);
    EXPECT_EQ(again.Frame().Wanted(), 1.5);
    again.Frame().AskMaximized();
    again.resize(1300, 900);
    QApplication::processEvents();
    EXPECT_EQ(again.Frame().Zoom(), 1.5);
    game.reset();

    for (const char* value : {"130", "900", "-125", "big"}) {
        std::ofstream(file) << "klockownia-settings 1\noptions.zoom=" << value
                            << "\noptions.fit-screen=1\n";
        TFPuzzle& next = ShownWithFile();
        EXPECT_EQ(next.Options().zoom, 100) << value;
        EXPECT_TRUE(next.Options().fitScreen) << value;
        game.reset();
    }
}
