// The windows in both languages: every text lies whole inside its control and over no other one,
// the two-line captions keep two lines, every status text fits the status line; and an English
// game leaves no Polish in sight.
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameKeys.h"
#include "app/HelpForm.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/ScoreText.h"
#include "classic/ClassicBoardGame.h"
#include "gamedata/Feedback.h"
#include "toolkit/Language.h"

namespace {

const char* NameOf(Language language) {
    return language == Language::Polish ? "pl" : "en";
}

}  // namespace

void PrintTo(Language language, std::ostream* os) {
    *os << NameOf(language);
}

namespace {

// The form a control belongs to: the about box and the classic board lie inside the main window.
QWidget* FormOf(QWidget* control) {
    for (QWidget* p = control->parentWidget(); p != nullptr; p = p->parentWidget())
        if (dynamic_cast<TForm*>(p) != nullptr) return p;
    return control->window();
}

// The controls of a form, not those of the forms inside it.
std::vector<QWidget*> ControlsOf(QWidget* form) {
    std::vector<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (FormOf(w) == form) controls.push_back(w);
    return controls;
}

// Every visible control of a form that shows something of its own, the backgrounds and the
// about box's frame aside: what a text must not run over.
std::vector<QWidget*> Obstacles(QWidget* window) {
    std::vector<QWidget*> found;
    for (QWidget* w : ControlsOf(window)) {
        const bool panel = dynamic_cast<TPanel*>(w) != nullptr;
        const bool button = dynamic_cast<TColor95Button*>(w) != nullptr;
        const auto* label = dynamic_cast<TLabel*>(w);
        if ((panel || button || (label && !label->Caption().empty())) && w->isVisible())
            found.push_back(w);
    }
    return found;
}

// Where a control's ink lies, in its form: a label's text, any other control whole.
QRect InkInWindow(QWidget* w) {
    const auto* label = dynamic_cast<TLabel*>(w);
    const QRect local = label ? label->TextRect() : w->rect();
    return local.translated(w->mapTo(FormOf(w), QPoint(0, 0)));
}

// The words of a text, however its lines were broken.
QString Words(const QString& text) {
    return text.simplified();
}

// Checks one label's text: whole, inside its label, words unbroken, over no other control.
void ExpectFits(TLabel* label, const std::vector<QWidget*>& others) {
    const std::string name = label->Name() + " \"" + label->Caption() + "\"";
    EXPECT_TRUE(label->rect().contains(label->TextRect()))
        << name << " is cut: its text needs " << label->TextRect().width() << "x"
        << label->TextRect().height() << " in " << label->width() << "x" << label->height();
    EXPECT_EQ(Words(label->Lines().join(' ')), Words(QString::fromStdString(label->Caption())))
        << name << " breaks a word";
    const QRect ink = InkInWindow(label);
    for (QWidget* other : others) {
        if (other != label && !other->isAncestorOf(label)) {
            EXPECT_FALSE(ink.intersects(InkInWindow(other)))
                << name << " runs over " << other->objectName().toStdString();
        }
    }
}

}  // namespace

class LanguageLayout : public GameFixture, public ::testing::WithParamInterface<Language> {};

TEST_P(LanguageLayout, EveryTextFitsItsPlace) {
    const GameLanguage language(GetParam());
    TFPuzzle& w = Shown();
    // Every panel open at once: the worst case for what a text might run over.
    for (TPanel* panel : {w.PWybor, Levels(w, 0).Panel, Levels(w, 1).Panel})
        panel->SetVisible(true);
    TForm1& about = *game->Form1;
    about.Show();
    for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&about)}) {
        const std::vector<QWidget*> others = Obstacles(window);
        // The controls have no meta-objects of their own: findChildren cannot tell them apart.
        for (QWidget* control : ControlsOf(window))
            if (auto* label = dynamic_cast<TLabel*>(control); label && !label->Caption().empty())
                ExpectFits(label, others);
    }
    for (TLabel* mode : {w.LKlasyczna, w.LObrazkowa})
        EXPECT_EQ(mode->Lines().size(), 2) << mode->Caption();
    // The about box's runs of spaces put each step of play on a line of its own.
    const QStringList steps = about.Label2->Lines();
    for (const char* step : {"1. ", "2. ", "3. "}) {
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                                [step](const QString& line) { return line.startsWith(step); }))
            << "no line of " << steps.join('|').toStdString() << " starts with " << step;
    }
    about.Close();
}

// The counter's longest texts in the top bar, and the results box full of long results.
TEST_P(LanguageLayout, CounterAndResultsBoxTextsFit) {
    const GameLanguage language(GetParam());
    TFPuzzle& w = Shown();
    const std::vector<QWidget*> others = Obstacles(&w);
    const PlayScore longest{
        .moves = 99'999, .elapsedMs = 35'999'000, .hintUsed = false, .won = true, .shortest = 80};
    for (const QString& text : {RunningScore(longest), FinishedScore(longest, true)}) {
        w.LWynik->SetCaption(text.toStdString());
        w.LWynik->SetVisible(true);
        ExpectFits(w.LWynik, others);
    }

    BestResults full;
    for (const ResultLevel& level : ResultLevels())
        full.Add({level, 99'999, 35'999'000, false, {2026, 12, 31}});
    std::vector<ResultsRow> rows;
    for (const auto& mode : w.Modes())
        for (const ResultsRow& row : mode->ResultsRows()) rows.push_back(row);
    // And the largest the file holds: every count, move and time at the 19 digits of its limit.
    std::string text = "klockownia-results 1\n";
    const std::string most = std::to_string(std::numeric_limits<std::int64_t>::max());
    for (const ResultLevel& level : ResultLevels())
        text += ResultLevelName(level) + " " + most + " " + most + " 2026-12-31 " + most +
                " 2026-12-31\n";
    const ParsedResults largest = ParseResults(text);
    ASSERT_EQ(largest.status, ParsedResults::Status::Ok);
    ResultsBox box(w, rows);
    for (const BestResults& results : {full, largest.results}) {
        box.ShowResults(results);
        const std::vector<QWidget*> inBox = Obstacles(&box);
        for (QWidget* control : box.findChildren<QWidget*>())
            if (auto* label = dynamic_cast<TLabel*>(control); label && !label->Caption().empty())
                ExpectFits(label, inBox);
    }
    box.Close();
}

// The keys' list and the options: every text whole, none over another, each form inside the
// window's panel.
TEST_P(LanguageLayout, TheHelpAndOptionsFormsFitThePanel) {
    const GameLanguage language(GetParam());
    TFPuzzle& w = Shown();
    w.ShowHelp();
    w.LOpcjeClick();
    for (TForm* form : {static_cast<TForm*>(w.Help()), static_cast<TForm*>(w.OptionsBox())}) {
        SCOPED_TRACE(form->Name());
        ASSERT_TRUE(form->isVisible());
        const std::vector<QWidget*> inForm = Obstacles(form);
        for (QWidget* control : ControlsOf(form))
            if (auto* label = dynamic_cast<TLabel*>(control); label && !label->Caption().empty())
                ExpectFits(label, inForm);
        EXPECT_LE(form->width(), w.PTlo->width());
        EXPECT_LE(form->height(), w.PTlo->height());
        form->Close();
    }
    EXPECT_EQ(w.Help()->Keys.size(), std::size(kKeyRows));
}

TEST_P(LanguageLayout, EveryStatusTextFitsTheStatusLine) {
    const GameLanguage language(GetParam());
    TFPuzzle& w = Shown();
    std::vector<std::string> texts;
    const auto said = [&] { texts.push_back(w.LKomentarz->Caption()); };
    said();  // the start's
    for (bool pictureMode : {true, false}) {
        if (!pictureMode) w.SwitchTo(1);
        const auto hover = [&](auto* control) {
            control->OnMouseMove(0, 0);
            said();
        };
        hover(w.LPoziom);
        hover(Levels(w, 0).Picture);
        hover(w.LWybor);
        hover(w.LNowaPlansza);
        hover(w.LKlasyczna);
        hover(w.LObrazkowa);
        hover(w.LHelp);
        hover(w.InnaPlanszaBut);
        hover(w.ImWybor);
    }
    // The settings text names the level: the longest names of both sliders.
    w.SwitchTo(0);
    fake.scheduler.RunUntilIdle();
    for (int level = 1; level <= 4; ++level) {
        w.LevelClick(level);
        fake.scheduler.RunUntilIdle();
        w.ImTlo->OnMouseMove(0, 0);
        said();
    }
    w.SwitchTo(1);
    for (int level = 1; level <= 10; ++level) {
        w.LevelClick(level);
        w.ImTlo->OnMouseMove(0, 0);
        said();
    }
    w.SwitchTo(0);
    fake.scheduler.RunUntilIdle();
    w.SwitchTo(0);  // a refusal in the mode that is on
    said();
    std::vector<std::string_view> feedback(kComments.begin(), kComments.end());
    feedback.insert(feedback.end(), {kNotPlayingText, kCannotMoveText, kSolvedText, kUndoneText,
                                     kRedoneText, kClassicReadyText});
    for (std::string_view text : feedback) {
        Say(game->platform, text);
        said();
    }
    for (const std::string& text : texts) {
        w.LKomentarz->SetCaption(text);
        EXPECT_EQ(w.LKomentarz->Lines().size(), 1) << text;
        EXPECT_TRUE(w.LKomentarz->rect().contains(w.LKomentarz->TextRect())) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageLayout,
                         ::testing::Values(Language::Polish, Language::English),
                         [](const auto& info) { return NameOf(info.param); });

// What the player reads in the three windows: captions, tooltips and the start's status text,
// by control.
std::map<std::string, std::string> ShownTexts(KlockowniaApp& game) {
    std::map<std::string, std::string> texts;
    for (QWidget* window :
         {static_cast<QWidget*>(game.FPuzzle.get()), static_cast<QWidget*>(game.Form1.get()),
          static_cast<QWidget*>(game.FGlowne)}) {
        for (QWidget* w : ControlsOf(window)) {
            const std::string name =
                window->objectName().toStdString() + "." + w->objectName().toStdString();
            if (!w->toolTip().isEmpty()) texts[name + " hint"] = w->toolTip().toStdString();
            if (const auto* label = dynamic_cast<TLabel*>(w); label && !label->Caption().empty())
                texts[name] = label->Caption();
        }
    }
    return texts;
}

using EnglishGame = GameFixture;

TEST_F(EnglishGame, LeavesNoPolishInSight) {
    Shown();
    const std::map<std::string, std::string> polish = ShownTexts(*game);
    game.reset();
    const GameLanguage english(Language::English);
    Shown();
    const std::map<std::string, std::string> shown = ShownTexts(*game);
    ASSERT_EQ(shown.size(), polish.size());
    // Names, marks and numbers read the same in both.
    const QRegularExpression same(QStringLiteral("^(Klockownia( 3\\.0)?| \\?|\\[X\\]|<->|\\d+)$"));
    const QRegularExpression polishLetter(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    for (const auto& [control, text] : shown) {
        const QString english = QString::fromStdString(text);
        EXPECT_FALSE(english.contains(polishLetter)) << control << ": " << text;
        if (!same.match(english).hasMatch()) {
            EXPECT_NE(text, polish.at(control)) << control << " is not translated";
        }
    }
}
