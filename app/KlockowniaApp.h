#pragma once
// The whole game: its platform, its window with its modes, and the about box. The
// main window and the modes are made with the game; the about box by Start once the main window
// is shown. main() runs one; tests build their own.
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardReading.h"
#include "app/GameMemory.h"
#include "app/PhotoOpener.h"
#include "app/UGlowne.h"
#include "app/UPuzzle.h"
#include "app/Unit1.h"
#include "app/WindowKeys.h"
#include "images/ResourceStore.h"
#include "toolkit/QtPlatform.h"

class KlockowniaApp {
public:
    // Picks the platform the windows talk to from the real one; tests swap in recording parts.
    using PlatformChoice = std::function<Platform(QtPlatform&)>;

    // hints, when given, is the hint's search the games use; shortest the search for the
    // shortest length of each start and the 5x5 hints' shortest solution (hints when empty);
    // improve the longer search of the larger boards' hints (Platform). kept: where the last
    // choices and the unfinished game are kept (KeptFiles::FromEnvironment for the player's);
    // none by default.
    explicit KlockowniaApp(const ResourceStore& store = ResourceStore::Builtin(),
                           const PlatformChoice& choose = {}, HintSearch hints = {},
                           HintSearch shortest = {}, HintSearch improve = {}, KeptFiles kept = {});
    ~KlockowniaApp();
    KlockowniaApp(const KlockowniaApp&) = delete;
    KlockowniaApp& operator=(const KlockowniaApp&) = delete;

    // The first act of the message loop, showing the main window, done just before the loop
    // runs: Qt's loop begins by waiting on the session bus, which would hold the window back.
    // Then the hidden about box inside it is made, and photos (pictures or folders), if any are
    // given (their names as the system's bytes), become picture sets, the first of them shown.
    void Start(const std::vector<std::string>& photos = {});
    // Start, then the message loop until the game ends; the process's exit code. The windows
    // are hidden as the loop ends; when work on the worker still runs then, the process ends
    // here, without waiting for it.
    int Run(const std::vector<std::string>& photos = {});

    // A mode joins the main window after the others, described to screen readers; before Start.
    void AddMode(std::unique_ptr<WindowMode> mode);

private:
    const ResourceStore& store_;

public:
    QtPlatform qt;
    Platform platform;
    std::unique_ptr<TFPuzzle> FPuzzle;
    std::unique_ptr<WindowKeys> Keys;
    std::unique_ptr<TForm1> Form1;
    TFGlowne* FGlowne = nullptr;  // classic mode's board, owned by its mode
    std::unique_ptr<PhotoOpener> Photos;
    std::unique_ptr<GameMemory> Memory;
    // The board as a blind player walks it; made with the about box, gone first.
    std::unique_ptr<BoardReading> Reading;
};
