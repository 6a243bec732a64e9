#pragma once
// How both boards answer the player: sounds, the fixed texts and the random comments.
#include <array>
#include <string>
#include <string_view>

#include "gamedata/Platform.h"

inline constexpr std::string_view kSoundPlim = "Plim";    // refusal
inline constexpr std::string_view kSoundPlum = "Plum";    // a tile moved
inline constexpr std::string_view kSoundFinal = "Final";  // solved

inline constexpr std::string_view kNotPlayingText = "ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY";
inline constexpr std::string_view kCannotMoveText = "Tego klocka nie możesz poruszyć";
inline constexpr std::string_view kSolvedText = "JESTEŚ WSPANIAŁY!!";
inline constexpr std::string_view kUndoneText = "Cofnięto ruch";
inline constexpr std::string_view kRedoneText = "Powtórzono ruch";

// Shown after a successful move; PickComment draws the index.
inline constexpr std::array<std::string_view, 26> kComments = {
    "Nieźle Ci idzie",
    "Teraz przesuń w lewo",
    "Jeszcze tylko 28 ruchów",
    "Jesteś niezły w te klocki",
    "Niestety, trzeba w inną stronę",
    "No, no ...",
    "Kto by to pomyślał?",
    "Teraz trzy razy w lewo",
    "Znów popsułeś układ",
    "To był właśnie ten ruch",
    "Pomyśl, zanim zrobisz ruch",
    "A tak dobrze już było!",
    "Postaraj się!",
    "Nieźle ustawiłem, no nie?",
    "Chwalmy twórcę programu",
    "Ale zamieszałeś",
    "?????????" "!",  // split: the compiler would see a trigraph
    "Skup się człowieku",
    "Myślę, więc ...",
    "Taki sobie ruch ...",
    "Orłem, to ty nie jesteś",
    "Stać Cię przecież",
    "Pomyśl tylko!",
    "Ukłony od autora",
    "I tak dalej ...",
    "Niesamowite",
};

// Reseeds from the clock, then draws one of the 26 comments uniformly.
std::string PickComment(RandomSource& random);
// Plays the named sound to its end; a sound that cannot play is simply not heard.
void PlayResourceSound(SoundPlayer& sound, std::string_view name);
// "Plum", but only while a game of the caller's mode is in progress.
void PlayMoveSound(SoundPlayer& sound, bool gameInProgress);
