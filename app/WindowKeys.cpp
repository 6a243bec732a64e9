/*
 * Turns key presses into calls on the window. A served form's OnKeyDown leads to KeyDown, which
 * maps key and modifiers to a GameKey and offers it to the window's ReaderKey hook. If the hook
 * declines, arrows go to an open panel or else to the mode's board, Escape goes to whatever is
 * open, and the rest run from a command table. The zoom keys also get shortcuts of their own, made
 * once in the constructor.
 */
#include "app/WindowKeys.h"

#include <QKeySequence>
#include <QShortcut>

#include <array>
#include <map>

#include "app/ChoicePanel.h"
#include "app/HelpForm.h"
#include "app/LevelSlider.h"
#include "app/OptionsForm.h"
#include "app/ResultsBox.h"
#include "app/ScoreKeeper.h"
#include "app/UPuzzle.h"

WindowKeys::WindowKeys(TFPuzzle& window) : window_(window) {
    Serve(window);
    for (const KeyRow& row : kKeyRows)
        for (int b = 0; b < row.count; ++b) {
            const KeyBinding& binding = row.bindings[static_cast<std::size_t>(b)];
            // The other bindings get no shortcut: they arrive through the OnKeyDown of a served
            // form.
            if (binding.action != GameKey::ZoomIn && binding.action != GameKey::ZoomOut) continue;
            const QKeyCombination keys(Qt::KeyboardModifiers(binding.modifiers),
                                       static_cast<Qt::Key>(binding.key));
            auto* shortcut = new QShortcut(QKeySequence(keys), &window);  // owned by the window
            QObject::connect(
                shortcut, &QShortcut::activated, &window,
                [&window, in = binding.action == GameKey::ZoomIn] { window.ZoomBy(in ? +1 : -1); });
        }
}

void WindowKeys::Serve(TForm& form) {
    // Replaces the form's earlier handler and captures this, so the WindowKeys must outlive the
    // form's use of it.
    form.OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) { KeyDown(key, modifiers); };
}

bool WindowKeys::ArrowInPanel(GameKey key) {
    LevelSlider* levels = window_.OpenSlider();
    if (levels == nullptr && !window_.PWybor->Visible()) return false;
    const int columns = key == GameKey::Left ? -1 : key == GameKey::Right ? 1 : 0;
    const int rows = key == GameKey::Up ? -1 : key == GameKey::Down ? 1 : 0;
    // An open slider goes before PWybor. Up gives rows -1, so MoveFocus gets +1.
    if (levels == nullptr)
        window_.Choice().MoveSelection(columns, rows);
    else if (rows != 0)  // the harder levels lie higher up the slider
        levels->MoveFocus(-rows);
    // Left and Right move nothing on the slider but still count as taken, or the board would get
    // them as moves.
    return true;
}

namespace {

// What each key does that is no arrow, and no Esc.
using Command = void (*)(TFPuzzle&);
const std::map<GameKey, Command>& Commands() {
    // KeyDown looks keys up with at(), which throws for a missing one, so a new GameKey that is no
    // arrow or Escape needs a row here. OtherMode wraps round: with two modes, index 1 gives (1 +
    // 1) % 2 = 0.
    static const std::map<GameKey, Command> commands{
        {GameKey::Undo, [](TFPuzzle& w) { w.Mode().Play().Undo(); }},
        {GameKey::Redo, [](TFPuzzle& w) { w.Mode().Play().Redo(); }},
        {GameKey::Hint, [](TFPuzzle& w) { w.Mode().Play().Hint(); }},
        {GameKey::Results, [](TFPuzzle& w) { w.Score().ShowResults(); }},
        {GameKey::NewGame, [](TFPuzzle& w) { w.LNowaPlanszaClick(); }},
        {GameKey::Help, [](TFPuzzle& w) { w.ShowHelp(); }},
        {GameKey::Options, [](TFPuzzle& w) { w.LOpcjeClick(); }},
        {GameKey::Sound, [](TFPuzzle& w) { w.ToggleSound(); }},
        {GameKey::ZoomIn, [](TFPuzzle& w) { w.ZoomBy(+1); }},
        {GameKey::ZoomOut, [](TFPuzzle& w) { w.ZoomBy(-1); }},
        {GameKey::PictureChoice, [](TFPuzzle& w) { w.LWyborClick(); }},
        {GameKey::Level, [](TFPuzzle& w) { w.LPoziomClick(); }},
        {GameKey::OtherMode,
         [](TFPuzzle& w) { w.SwitchTo((w.ModeIndex() + 1) % w.Modes().size()); }},
        {GameKey::TileNumbers, [](TFPuzzle& w) { w.ToggleTileNumbers(); }},
    };
    return commands;
}

}  // namespace

void WindowKeys::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const auto gameKey = GameKeyOf(key, modifiers);
    if (!gameKey) return;
    TFPuzzle& w = window_;
    if (w.ReaderKey && w.ReaderKey(*gameKey)) return;  // the reading cursor's and reading keys
    constexpr std::array kArrows{SlideDirection::Left, SlideDirection::Right, SlideDirection::Up,
                                 SlideDirection::Down};
    // Relies on GameKey starting with Left, Right, Up, Down in the order of kArrows: value 2 is Up
    // in both.
    if (const auto arrow = static_cast<std::size_t>(*gameKey); arrow < kArrows.size()) {
        if (!ArrowInPanel(*gameKey)) w.Mode().Arrow(kArrows[arrow]);
    } else if (*gameKey != GameKey::Escape) {
        Commands().at (*gameKey)(w);
    } else if (w.OpenSlider() != nullptr || w.PWybor->Visible()) {
        // One Escape acts on the first open thing only, in the order of these branches; with
        // nothing open it does nothing.
        w.ImTloClick();
    } else if (w.Score().Box() != nullptr && w.Score().Box()->isVisible()) {
        w.Score().Box()->Close();  // the box is up, the keyboard left it for the window
    } else if (w.Help() != nullptr && w.Help()->isVisible()) {
        w.Help()->Close();
    } else if (w.OptionsBox() != nullptr && w.OptionsBox()->isVisible()) {
        w.OptionsBox()->Close();
    }
}
