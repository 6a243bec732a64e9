/*
 * Puts a game's moves and time into the counter's sentences, one while it goes on and one once it
 * is solved; both get their time from PlayTime.
 */
#include "app/ScoreText.h"

#include <QCoreApplication>

QString PlayTime(std::int64_t ms) {
    // Cut, not rounded: 65999 ms is 65 seconds and reads 1:05. Zero or a negative time reads 0:00.
    const std::int64_t seconds = ms > 0 ? ms / 1000 : 0;
    const auto two = [](std::int64_t n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    if (seconds < 3600) return QStringLiteral("%1:%2").arg(seconds / 60).arg(two(seconds % 60));
    // For 3723 seconds: 3723 / 3600 is 1, 3723 / 60 % 60 is 2 and 3723 % 60 is 3, so 1:02:03.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(two(seconds / 60 % 60))
        .arg(two(seconds % 60));
}

QString RunningScore(const PlayScore& score) {
    return QCoreApplication::translate("ScoreText", "Ruchy: %1   Czas: %2")
        .arg(score.moves)
        .arg(PlayTime(score.elapsedMs));
}

QString FinishedScore(const PlayScore& score, bool newRecord) {
    // The count's noun agrees with it: the catalogues carry the plural forms, Polish's too.
    QString text =
        QCoreApplication::translate("ScoreText", "Ułożone: %n ruchów w %1", nullptr, score.moves)
            .arg(PlayTime(score.elapsedMs));
    if (score.shortest)
        text += QCoreApplication::translate("ScoreText", " — najkrócej się da w %n", nullptr,
                                            *score.shortest);
    if (newRecord) text += u'\n' + QCoreApplication::translate("ScoreText", "Nowy rekord!");
    return text;
}
