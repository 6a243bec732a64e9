#pragma once
// How both boards answer the player: sounds, the fixed texts and the random comments.
#include <array>
#include <string>
#include <string_view>

#include "board/Translatable.h"
#include "gamedata/Platform.h"

inline constexpr std::string_view kSoundPlim = "Plim";    // refusal
inline constexpr std::string_view kSoundPlum = "Plum";    // a tile moved
inline constexpr std::string_view kSoundFinal = "Final";  // solved

// The scope the texts both boards write to the status line are marked in.
inline constexpr const char* kFeedbackScope = "Feedback";

inline constexpr std::string_view kNotPlayingText =
    QT_TRANSLATE_NOOP("Feedback", "ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY");
inline constexpr std::string_view kCannotMoveText =
    QT_TRANSLATE_NOOP("Feedback", "Tego klocka nie możesz poruszyć");
inline constexpr std::string_view kSolvedText = QT_TRANSLATE_NOOP("Feedback", "JESTEŚ WSPANIAŁY!!");
inline constexpr std::string_view kUndoneText = QT_TRANSLATE_NOOP("Feedback", "Cofnięto ruch");
inline constexpr std::string_view kRedoneText = QT_TRANSLATE_NOOP("Feedback", "Powtórzono ruch");

// Shown after a successful move; PickComment draws the index.
inline constexpr std::array<std::string_view, 26> kComments = {
    QT_TRANSLATE_NOOP("Feedback", "Nieźle Ci idzie"),
    QT_TRANSLATE_NOOP("Feedback", "Teraz przesuń w lewo"),
    QT_TRANSLATE_NOOP("Feedback", "Jeszcze tylko 28 ruchów"),
    QT_TRANSLATE_NOOP("Feedback", "Jesteś niezły w te klocki"),
    QT_TRANSLATE_NOOP("Feedback", "Niestety, trzeba w inną stronę"),
    QT_TRANSLATE_NOOP("Feedback", "No, no ..."),
    QT_TRANSLATE_NOOP("Feedback", "Kto by to pomyślał?"),
    QT_TRANSLATE_NOOP("Feedback", "Teraz trzy razy w lewo"),
    QT_TRANSLATE_NOOP("Feedback", "Znów popsułeś układ"),
    QT_TRANSLATE_NOOP("Feedback", "To był właśnie ten ruch"),
    QT_TRANSLATE_NOOP("Feedback", "Pomyśl, zanim zrobisz ruch"),
    QT_TRANSLATE_NOOP("Feedback", "A tak dobrze już było!"),
    QT_TRANSLATE_NOOP("Feedback", "Postaraj się!"),
    QT_TRANSLATE_NOOP("Feedback", "Nieźle ustawiłem, no nie?"),
    QT_TRANSLATE_NOOP("Feedback", "Chwalmy twórcę programu"),
    QT_TRANSLATE_NOOP("Feedback", "Ale zamieszałeś"),
    QT_TRANSLATE_NOOP("Feedback",
                      "?????????"
                      "!"),  // split: the compiler would see a trigraph
    QT_TRANSLATE_NOOP("Feedback", "Skup się człowieku"),
    QT_TRANSLATE_NOOP("Feedback", "Myślę, więc ..."),
    QT_TRANSLATE_NOOP("Feedback", "Taki sobie ruch ..."),
    QT_TRANSLATE_NOOP("Feedback", "Orłem, to ty nie jesteś"),
    QT_TRANSLATE_NOOP("Feedback", "Stać Cię przecież"),
    QT_TRANSLATE_NOOP("Feedback", "Pomyśl tylko!"),
    QT_TRANSLATE_NOOP("Feedback", "Ukłony od autora"),
    QT_TRANSLATE_NOOP("Feedback", "I tak dalej ..."),
    QT_TRANSLATE_NOOP("Feedback", "Niesamowite"),
};

// Writes a text marked in kFeedbackScope to the status line, in the player's language.
void Say(const Platform& platform, std::string_view text);
// Reseeds from the clock, then draws one of the 26 comments uniformly.
std::string PickComment(RandomSource& random);
// Starts the named sound; a sound that cannot play is simply not heard.
void PlayResourceSound(SoundPlayer& sound, std::string_view name);
// "Plum", but only while a game of the caller's mode is in progress.
void PlayMoveSound(SoundPlayer& sound, bool gameInProgress);
