#pragma once
// What the counter in the main window's top bar says, in the player's language.
#include <QString>

#include <cstdint>

#include "gamedata/BoardPlay.h"

// "1:05", "12:00", "1:02:03": whole seconds, hours only once there are any.
QString PlayTime(std::int64_t ms);
// "Ruchy: 12   Czas: 1:05", while a game goes on.
QString RunningScore(const PlayScore& score);
// "Ułożone: 58 ruchów w 2:31", with " — najkrócej się da w 44" once the start's shortest
// length is known, and "Nowy rekord!" on a line of its own after a best result.
QString FinishedScore(const PlayScore& score, bool newRecord);
