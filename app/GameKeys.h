#pragma once
// The keys the game answers, whichever part of the window has the keyboard, and the one table
// they are read from: the help form (F1), the README and the manual page list its rows.
#include <QCoreApplication>
#include <Qt>

#include <array>
#include <optional>
#include <span>

// The arrows first, in this order.
enum class GameKey {
    Left,
    Right,
    Up,
    Down,
    Undo,
    Redo,
    Hint,
    Results,
    NewGame,
    Help,
    Options,
    Sound,
    ZoomIn,
    ZoomOut,
    PictureChoice,
    Level,
    OtherMode,
    TileNumbers,
    Escape,
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    ReadBoard,
    ReadGap,
    ReadCounter,
    ReadStatus,
};

// One key and the modifiers held with it. A letter held with Shift (or Caps Lock) is the same
// letter; the keypad's keys are the main keys'.
struct KeyBinding {
    int key = 0;
    int modifiers = Qt::NoModifier;
    GameKey action = GameKey::Escape;
};

// A row of the keys' list: the keys as the player reads them and what they do, both marked for
// translation in the scope "GameKeys". A row with no bindings is answered by the controls
// themselves (Tab, Space).
struct KeyRow {
    const char* keys;
    const char* what;
    std::array<KeyBinding, 4> bindings{};
    int count = 0;
};

inline constexpr const char* kKeysScope = "GameKeys";

// Every key the game answers, in the order the list shows them. A new key goes here and nowhere
// else: GameKeyOf finds it, the help form lists it, and a test holds the README to it.
inline constexpr KeyRow kKeyRows[] = {
    {QT_TRANSLATE_NOOP("GameKeys", "Tab, Shift+Tab"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "przejście od kontrolki do kontrolki, plansza na końcu; w otwartym panelu "
                       "lub okienku tylko po jego kontrolkach")},
    {QT_TRANSLATE_NOOP("GameKeys", "Spacja, Enter"),
     QT_TRANSLATE_NOOP("GameKeys", "kliknięcie kontrolki, która ma klawiaturę")},
    {QT_TRANSLATE_NOOP("GameKeys", "← → ↑ ↓"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "przesunięcie klocka obok pustego pola w tę stronę (← przesuwa klocek z "
                       "jego prawej); w otwartym suwaku poziomów lub wyborze obrazka zmiana "
                       "wyboru"),
     {{{Qt::Key_Left, Qt::NoModifier, GameKey::Left},
       {Qt::Key_Right, Qt::NoModifier, GameKey::Right},
       {Qt::Key_Up, Qt::NoModifier, GameKey::Up},
       {Qt::Key_Down, Qt::NoModifier, GameKey::Down}}},
     4},
    {QT_TRANSLATE_NOOP("GameKeys", "Esc"),
     QT_TRANSLATE_NOOP("GameKeys", "zamknięcie tego, co otwarte: suwaka, wyboru, okienka"),
     {{{Qt::Key_Escape, Qt::NoModifier, GameKey::Escape}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+N"),
     QT_TRANSLATE_NOOP("GameKeys", "nowa gra"),
     {{{Qt::Key_N, Qt::ControlModifier, GameKey::NewGame}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "M"),
     QT_TRANSLATE_NOOP("GameKeys", "drugi tryb"),
     {{{Qt::Key_M, Qt::NoModifier, GameKey::OtherMode}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "L"),
     QT_TRANSLATE_NOOP("GameKeys", "otwarcie lub zamknięcie suwaka poziomów"),
     {{{Qt::Key_L, Qt::NoModifier, GameKey::Level}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "P"),
     QT_TRANSLATE_NOOP("GameKeys", "otwarcie lub zamknięcie wyboru obrazka"),
     {{{Qt::Key_P, Qt::NoModifier, GameKey::PictureChoice}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "N"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "numery klocków obrazka w ich rogu (i nacięcie na klockach "
                       "nieruchomych) albo bez nich"),
     {{{Qt::Key_N, Qt::NoModifier, GameKey::TileNumbers}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+Z"),
     QT_TRANSLATE_NOOP("GameKeys", "cofnięcie ruchu, aż do pomieszanego początku"),
     {{{Qt::Key_Z, Qt::ControlModifier, GameKey::Undo}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+Shift+Z, Ctrl+Y"),
     QT_TRANSLATE_NOOP("GameKeys", "powtórzenie cofniętego ruchu"),
     {{{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, GameKey::Redo},
       {Qt::Key_Y, Qt::ControlModifier, GameKey::Redo}}},
     2},
    {QT_TRANSLATE_NOOP("GameKeys", "H"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "podpowiedź: jeden ruch najkrótszego rozwiązania (3×3 do 5×5; na 5×5 "
                       "pierwsze mogą pochodzić z krótkiego, zanim najkrótsze się znajdzie; na "
                       "większych planszach z krótkiego, skracanego, gdy myślisz); wciskana raz "
                       "po raz układa planszę"),
     {{{Qt::Key_H, Qt::NoModifier, GameKey::Hint}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "F2"),
     QT_TRANSLATE_NOOP("GameKeys", "najlepsze wyniki (zamyka je Enter lub Esc)"),
     {{{Qt::Key_F2, Qt::NoModifier, GameKey::Results}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "F1"),
     QT_TRANSLATE_NOOP("GameKeys", "ta lista klawiszy"),
     {{{Qt::Key_F1, Qt::NoModifier, GameKey::Help}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+plus"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "powiększenie całej gry o krok (125%, 150%, 175%, 200%), jeśli zmieści się "
                       "na ekranie"),
     {{{Qt::Key_Plus, Qt::ControlModifier, GameKey::ZoomIn},
       {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, GameKey::ZoomIn},
       {Qt::Key_Equal, Qt::ControlModifier, GameKey::ZoomIn}}},
     3},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+minus"),
     QT_TRANSLATE_NOOP("GameKeys", "pomniejszenie o krok, aż do zwykłej wielkości"),
     {{{Qt::Key_Minus, Qt::ControlModifier, GameKey::ZoomOut}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "O"),
     QT_TRANSLATE_NOOP("GameKeys", "ustawienia"),
     {{{Qt::Key_O, Qt::NoModifier, GameKey::Options}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "S"),
     QT_TRANSLATE_NOOP("GameKeys", "włączenie lub wyłączenie dźwięku"),
     {{{Qt::Key_S, Qt::NoModifier, GameKey::Sound}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "Ctrl+← → ↑ ↓"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "kursor czytania o jedno pole po planszy, bez ruchu klocka (Spacja lub "
                       "Enter naciska wtedy to pole, jak kliknięcie); czytnik ekranu mówi, co na "
                       "nim jest: „klocek 7, wiersz 2, kolumna 3”"),
     {{{Qt::Key_Left, Qt::ControlModifier, GameKey::CursorLeft},
       {Qt::Key_Right, Qt::ControlModifier, GameKey::CursorRight},
       {Qt::Key_Up, Qt::ControlModifier, GameKey::CursorUp},
       {Qt::Key_Down, Qt::ControlModifier, GameKey::CursorDown}}},
     4},
    {QT_TRANSLATE_NOOP("GameKeys", "B"),
     QT_TRANSLATE_NOOP("GameKeys", "czytanie planszy wiersz po wierszu"),
     {{{Qt::Key_B, Qt::NoModifier, GameKey::ReadBoard}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "G"),
     QT_TRANSLATE_NOOP("GameKeys",
                       "gdzie jest puste pole i które klocki mogą się na nie przesunąć"),
     {{{Qt::Key_G, Qt::NoModifier, GameKey::ReadGap}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "C"),
     QT_TRANSLATE_NOOP("GameKeys", "czytanie licznika: ruchy i czas albo wynik"),
     {{{Qt::Key_C, Qt::NoModifier, GameKey::ReadCounter}}},
     1},
    {QT_TRANSLATE_NOOP("GameKeys", "R"),
     QT_TRANSLATE_NOOP("GameKeys", "ponowne czytanie wiersza stanu"),
     {{{Qt::Key_R, Qt::NoModifier, GameKey::ReadStatus}}},
     1},
};

// The game key of a key pressed with modifiers; nothing for any other.
std::optional<GameKey> GameKeyOf(int key, Qt::KeyboardModifiers modifiers);
