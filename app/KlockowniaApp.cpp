#include "app/KlockowniaApp.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/ClassicMode.h"
#include "app/GameAccessibility.h"
#include "app/PictureMode.h"
#include "images/Art.h"
#include "photos/PhotoCut.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Signals.h"

namespace {

// At 2x with the icon's 2x twin beside it; at 1x the twin is never read.
QIcon IconResource(const ResourceStore& store, std::string_view name, int scale) {
    const auto data = store.Find(ResourceType::RCData, name);
    if (!data) return QIcon();
    const auto twin =
        scale == 1 ? std::nullopt : store.Find(ResourceType::RCData, ScaledArtName(name, scale));
    return PngIcon(*data, twin.value_or(std::span<const std::uint8_t>{}));
}

}  // namespace

KlockowniaApp::KlockowniaApp(const ResourceStore& store, const PlatformChoice& choose,
                             HintSearch hints, HintSearch shortest, HintSearch improve,
                             KeptFiles kept)
    : store_(store), qt(store), platform(choose ? choose(qt) : qt.platform) {
    if (hints) {
        platform.shortest = shortest ? std::move(shortest) : hints;
        platform.improve = std::move(improve);
        platform.hints = std::move(hints);
    }
    Application::SetTitle("Klockownia 3.0");
    // Before any window: a reader asking for the first one gets ours.
    InstallReaderFactory();
    photos::LimitPictureReaders();
    FPuzzle = std::make_unique<TFPuzzle>(platform, store);
    GameReaders::Describe(*FPuzzle);
    Keys = std::make_unique<WindowKeys>(*FPuzzle);
    // The modes, in the order M walks them.
    auto picture = std::make_unique<PictureMode>(*FPuzzle);
    PictureMode& pictureMode = *picture;
    AddMode(std::move(picture));
    auto classic = std::make_unique<ClassicMode>(*FPuzzle);
    FGlowne = &classic->Board();
    AddMode(std::move(classic));
    Photos = std::make_unique<PhotoOpener>(*FPuzzle, platform);
    pictureMode.ReadKeptPhotosWith([photos = Photos.get()](const PictureOrigin& origin,
                                                           std::function<void(int)> ready,
                                                           std::function<void()> gone) {
        photos->OpenKept(origin, std::move(ready), std::move(gone));
    });
    Memory = std::make_unique<GameMemory>(*FPuzzle, platform, std::move(kept));
    FPuzzle->Remember(*Memory);
    qt.status.Attach(FPuzzle->LKomentarz, &FPuzzle->News());
}

KlockowniaApp::~KlockowniaApp() {
    qt.status.Attach(nullptr);  // the label and the news go with the window
}

void KlockowniaApp::AddMode(std::unique_ptr<WindowMode> mode) {
    WindowMode& added = *mode;
    FPuzzle->AddMode(std::move(mode));
    GameReaders::Describe(*FPuzzle, added);
    if (TForm* board = added.BoardForm()) Keys->Serve(*board);
}

void KlockowniaApp::Start(const std::vector<std::string>& photos) {
    // The controls are shown right after their window, before anything is painted: the first
    // control shown wakes Qt's accessibility bridge, whose set-up talks to the session bus, and
    // the window need not wait for that to be on the screen.
    FPuzzle->PTlo->SetVisible(false);
    FPuzzle->Show();
    FPuzzle->PTlo->SetVisible(true);
    // The main window is on the screen: the background may decode now, beside what follows.
    if (DecodedPictures* prefetch = store_.Prefetch()) prefetch->StartLater();
    // A form inside the main window, hidden until a click asks for it, so made after it is up;
    // still before the loop runs, so no handler can find it missing.
    Form1 = std::make_unique<TForm1>(store_, *FPuzzle);
    FPuzzle->Attach(*Form1);
    GameReaders::Describe(*Form1);
    Memory->StartModes();
    Reading = std::make_unique<BoardReading>(*FPuzzle, FPuzzle->News());
    // The icons matter to the task bar, not to the first picture: read once the window is up.
    const int scale = FPuzzle->Frame().ArtScale();
    QApplication::setWindowIcon(IconResource(store_, "IkonaAplikacji", scale));
    const QIcon windowIcon = IconResource(store_, "Ikona", scale);
    FPuzzle->setWindowIcon(windowIcon);
    Photos->OpenAtStart(photos);
}

int KlockowniaApp::Run(const std::vector<std::string>& photos) {
    // A logout or a kill closes the game as its close mark does: what it keeps is kept.
    Application::EndOnSignals(FPuzzle.get());
    Start(photos);
    // The start has read what it needs of the built-in pictures, but for the background, which
    // the decoding thread may be reading now: what it still needs maps again from the file cache.
    ReleaseBuiltinResourcePages();
    const int code = Application::Run();
    // A close by the window's own label or a signal ends the loop without the close event.
    Memory->Close();
    // Gone from the screen before anything is torn down.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    if (qt.worker.Running() > 0) {
        // Work that did not stop (a decode deep in a library, a results file another game
        // holds locked) is thrown away: the process ends now, before any static is destroyed
        // under it. Only what was written to the terminal is still owed; the game writes it
        // through C's streams alone: <iostream> would set up its eight streams at every start.
        std::fflush(nullptr);
        std::quick_exit(code);
    }
    return code;
}
