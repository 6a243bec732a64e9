/*
 * Builds a mode's slider and translates its two status texts anew at each call, with the level's
 * current name filled in.
 */
#include "app/WindowMode.h"

#include <QCoreApplication>

// The texts are kept as pointers, so their characters must outlive the mode.
WindowMode::WindowMode(ModeGame& game, QWidget* panel, const ResourceStore& store, TLabel* label,
                       const Look& look)
    : game_(game),
      levels_(
          std::make_unique<LevelSlider>(panel, store, look.slider, look.balls, look.markerAfter)),
      label_(label),
      settingsText_(look.settingsText),
      offerText_(look.offerText) {}

WindowMode::~WindowMode() = default;

QString WindowMode::SettingsText() const {
    return QCoreApplication::translate("TFPuzzle", settingsText_).arg(levels_->LevelName());
}

QString WindowMode::OfferText() const {
    return QCoreApplication::translate("TFPuzzle", offerText_);
}
