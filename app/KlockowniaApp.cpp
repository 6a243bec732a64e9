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
    : qt(store), platform(choose ? choose(qt) : qt.platform) {
    Application::SetTitle("Klockownia 3.0");
    QApplication::setWindowIcon(IconResource(store, "IkonaAplikacji"));
    const QIcon windowIcon = IconResource(store, "Ikona");

    FPuzzle = std::make_unique<TFPuzzle>(settings, platform, store);
    FPuzzle->setWindowIcon(windowIcon);
    qt.status.Attach(FPuzzle->LKomentarz);
    Form1 = std::make_unique<TForm1>(store);
    FGlowne = std::make_unique<TFGlowne>(settings, platform, store);
    FGlowne->setWindowIcon(windowIcon);
    FPuzzle->Attach(Form1.get(), FGlowne.get());
}

KlockowniaApp::~KlockowniaApp() = default;

void KlockowniaApp::Start() {
    FPuzzle->Show();
}

int KlockowniaApp::Run() {
    Start();
    return Application::Run();
}

void PreferX11OnWayland() {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         (session != nullptr && std::string_view(session) == "wayland");
    if (wayland && std::getenv("DISPLAY") != nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}
