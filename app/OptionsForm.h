#pragma once
// The options, a form inside the main window opened by O or its label: each a check the mouse,
// Space or Enter and a reader's press turn on and off. Esc, O or "[X]" closes it.
#include <QCoreApplication>
#include <QString>

#include <array>
#include <functional>

#include "app/GameOptions.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

class OptionsForm : public TForm {
    Q_DECLARE_TR_FUNCTIONS(OptionsForm)

public:
    explicit OptionsForm(QWidget& host);

    // Shows the options as they stand; numbers is the tile-numbers aid.
    void ShowOptions(const GameOptions& options, bool numbers);
    void Refresh(const GameOptions& options, bool numbers);

    // The player changed an option: the options as they are to be.
    std::function<void(const GameOptions&)> OnChange;
    std::function<void()> OnNumbers;

    enum Check { kSound, kRuns, kDrag, kNumbers, kFitScreen, kChecks };
    static QString CheckName(Check check);

    TLabel* Title;
    TLabel* CloseMark;
    std::array<TLabel*, kChecks> Checks{};

private:
    void Toggle(Check check);
    bool IsOn(Check check) const;

    GameOptions options_;
    bool numbers_ = false;
};
