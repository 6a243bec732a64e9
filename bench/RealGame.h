#pragma once
// The real game for a benchmark, with its real timers and worker; its message boxes and sounds
// are kept to itself (the boxes' texts kept, for a figure). And the benchmarks' run under Qt.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/KlockowniaApp.h"

namespace bench {

struct KeptBoxes : MessageBoxShower {
    void Show(const std::string& text, const std::string&) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

struct NoSound : SoundPlayer {
    void Play(std::string_view) override {}
    void SetOn(bool) override {}
};

struct RealGame {
    RealGame()
        : app(ResourceStore::Builtin(), [this](QtPlatform& qt) {
              return Platform{qt.status, sound,     qt.scheduler, qt.random,
                              box,       qt.beeper, qt.worker,    qt.texts};
          }) {}
    KeptBoxes box;
    NoSound sound;
    KlockowniaApp app;
};

// Runs the benchmarks the command line names in a Qt application, offscreen unless
// QT_QPA_PLATFORM says otherwise.
inline int RunWithQt(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
