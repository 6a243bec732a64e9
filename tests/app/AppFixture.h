#pragma once
// The whole game on Qt's offscreen platform: the real windows and the real status line on
// LKomentarz, with recording sound, random, message box and beep, and the games' timers on a
// virtual clock. Clicks are delivered at once; nothing timed runs until the test moves the
// clock, so a test can act between any two steps of a load, a shuffle or a finale.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/KlockowniaApp.h"
#include "app/LevelSlider.h"
#include "gamedata/ShuffleTable.h"
#include "support/FakePlatform.h"

inline void PrintTo(PlayState state, std::ostream* os) {
    *os << PlayStateName(state);
}

// The game's own assets less the named ones (names as stored, in capitals).
inline ResourceStore StoreWithout(std::initializer_list<std::string_view> names) {
    std::vector<EmbeddedResource> kept;
    for (const auto& r : BuiltinResources())
        if (std::find(names.begin(), names.end(), std::string_view(r.name)) == names.end())
            kept.push_back(r);
    return ResourceStore(kept);
}

// Runs act as the first turn of the application's message loop; true when the game ended the
// loop, false when it was still running after timeoutMs. Each run starts the loop afresh, so
// one test ending the game leaves the next one a working loop.
inline bool LoopEndsAfter(const std::function<void()>& act, int timeoutMs = 3000) {
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    timeout.start(timeoutMs);
    QTimer::singleShot(0, qApp, act);
    QCoreApplication::exec();
    return !timedOut;
}

// A press and release at a point of a shown window, through the window system: it reaches
// whatever control lies on top there, and a modal window blocks it.
inline void ClickAt(QWidget* window, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->windowHandle(), button, {}, at);
}

// A move of the mouse to a point of a shown window.
inline void MoveTo(QWidget* window, QPoint at) {
    QTest::mouseMove(window->windowHandle(), at);
}

// The centre of a control in its window's coordinates.
inline QPoint CentreOf(QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

// A click on the centre of a control, delivered as the player would make it.
inline void Click(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
    ClickAt(control->window(), CentreOf(control), button);
}

// The level slider of mode n: 0 the picture mode, 1 the classic one.
inline LevelSlider& Levels(TFPuzzle& w, std::size_t mode) {
    return w.Modes().at(mode)->Levels();
}

// The cells of a recorded walk, as the replay will take them.
inline std::vector<int> Walk(int countId) {
    const ResourceStore& store = ResourceStore::Builtin();
    const int count = std::stoi(LoadShuffleText(store, countId));
    std::string text = LoadShuffleText(store, countId + 100);
    std::vector<int> cells;
    while (auto k = TakeCellNumber(text)) cells.push_back(*k);
    cells.resize(static_cast<std::size_t>(count));
    return cells;
}

// The cell a click must take to undo step i (1-based) of a walk on the 4x4 board: where the
// gap stood before that step.
inline int UndoCell(const std::vector<int>& walk, std::size_t i) {
    return i >= 2 ? walk[i - 2] : 16;
}

// The centre of cell k of an N x N picture board, in main window coordinates.
inline QPoint CellCentre(TFPuzzle& w, int k, int side) {
    const int tile = 420 / side;
    const QPoint inBoard(((k - 1) % side) * tile + tile / 2, ((k - 1) / side) * tile + tile / 2);
    return w.ImObraz->mapTo(&w, inBoard);
}

class GameFixture : public ::testing::Test {
protected:
    // Builds the game over store, its last choices and unfinished game kept in kept's files
    // (none: kept nowhere); the main window is not shown yet, the other two are not made.
    KlockowniaApp& Build(const ResourceStore& store = ResourceStore::Builtin(),
                         const KeptFiles& kept = {}) {
        game = std::make_unique<KlockowniaApp>(
            store,
            [this](QtPlatform& qt) {
                return Platform{qt.status,   fake.sound,      fake.scheduler,
                                fake.random, fake.messageBox, fake.beeper,
                                fake.worker, qt.texts,        fake.platform.hints};
            },
            HintSearch{}, HintSearch{}, HintSearch{}, kept);
        return *game;
    }

    // Builds the game and runs the first act of the message loop: showing the main window
    // (and making the other two). The first picture's pause has not run yet: see Shown.
    TFPuzzle& Started(const ResourceStore& store = ResourceStore::Builtin(),
                      const KeptFiles& kept = {}) {
        Build(store, kept);
        game->Start();
        QApplication::processEvents();
        return *game->FPuzzle;
    }

    // Started, with the first picture's pause over: the board shaded and shown, nothing waiting.
    TFPuzzle& Shown(const ResourceStore& store = ResourceStore::Builtin(),
                    const KeptFiles& kept = {}) {
        TFPuzzle& w = Started(store, kept);
        fake.scheduler.RunUntilIdle();
        return w;
    }

    PlayState PictureState() const { return game->FPuzzle->Game().State(); }
    PlayState ClassicState() const { return game->FGlowne->Game().State(); }

    FakePlatform fake;
    std::unique_ptr<KlockowniaApp> game;
};

// The game takes its packs folder from the directory it starts in.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};
