#include "app/KlockowniaApp.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <string_view>

namespace {

QIcon IconResource(const ResourceStore& store, std::string_view name) {
    const auto data = store.Find(ResourceType::RCData, name);
    return data ? PngIcon(*data) : QIcon();
}

}  // namespace

KlockowniaApp::KlockowniaApp(const ResourceStore& store, const PlatformChoice& choose)
    : store_(store), qt(store), platform(choose ? choose(qt) : qt.platform) {
    Application::SetTitle("Klockownia 3.0");
    FPuzzle = std::make_unique<TFPuzzle>(settings, platform, store);
    qt.status.Attach(FPuzzle->LKomentarz);
    Form1 = std::make_unique<TForm1>(store);
    FGlowne = std::make_unique<TFGlowne>(settings, platform, store);
    FPuzzle->Attach(Form1.get(), FGlowne.get());
}

KlockowniaApp::~KlockowniaApp() = default;

void KlockowniaApp::Start() {
    FPuzzle->Show();
    // The icons matter to the task bar, not to the first picture: read once the window is up.
    QApplication::setWindowIcon(IconResource(store_, "IkonaAplikacji"));
    const QIcon windowIcon = IconResource(store_, "Ikona");
    FPuzzle->setWindowIcon(windowIcon);
    FGlowne->setWindowIcon(windowIcon);
}

int KlockowniaApp::Run() {
    Start();
    // The start has read what it needs of the built-in pictures.
    ReleaseBuiltinResourcePages();
    return Application::Run();
}

void PreferX11OnWayland() {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         (session != nullptr && std::string_view(session) == "wayland");
    if (wayland && std::getenv("DISPLAY") != nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}
