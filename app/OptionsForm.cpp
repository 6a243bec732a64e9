/*
 * Builds a centred form with one clickable label for each option and reports clicks through
 * callbacks, leaving its own state as it was. Refresh copies in the current options and rewrites
 * the captions from them. Toggle hands a changed copy to OnChange, or calls OnNumbers for the tile
 * numbers, so a mark on screen moves only when Refresh is called with the new values.
 */
#include "app/OptionsForm.h"

#include <algorithm>

#include "app/FormParts.h"
#include "app/LabelColors.h"
#include "toolkit/Accessibility.h"

namespace {

constexpr int kWidth = 380;
constexpr int kRowHeight = 22;
constexpr int kTop = 42;

TLabel* MakeClickable(QWidget* parent, int left, int top, int width, const QString& text,
                      std::function<void()> click) {
    TLabel* label = MakeLabel(parent, left, top, width, 15, true, text);
    label->SetHandCursor(true);
    label->SetTabStop(true);
    label->OnClick = std::move(click);
    return label;
}

}  // namespace

QString OptionsForm::CheckName(Check check) {
    switch (check) {
        case kSound:
            return tr("Dźwięk (klawisz S)");
        case kRuns:
            return tr("Przesuwanie całego rzędu klocków naraz");
        case kDrag:
            return tr("Przeciąganie klocków myszą");
        case kNumbers:
            return tr("Numery na klockach (klawisz N)");
        case kFitScreen:
            return tr("Dopasowanie do ekranu");
        // The count of the options, used as loop bound and array size; it has no name and ends in
        // the empty string.
        case kChecks:
            break;
    }
    return {};
}

OptionsForm::OptionsForm(QWidget& host) : TForm(host) {
    SetName("OptionsForm");
    SetColor(RGB(0, 64, 0));
    SetPositionScreenCenter(true);
    // With five checks this is 42 + 5 * 22 + 8 = 160.
    const int height = kTop + kChecks * kRowHeight + 8;
    SetBounds(0, 0, kWidth, height);
    MakeBoxFrame(this, kWidth, height);

    Title = MakeLabel(this, 16, 8, 300, 15, true, tr("Ustawienia"));
    Title->SetFont(16, true);
    Title->SetBounds(16, 8, 300, 22);
    CloseMark =
        MakeClickable(this, kWidth - 30, 10, 20, QStringLiteral("[X]"), [this] { Close(); });

    for (int c = 0; c < kChecks; ++c) {
        const auto check = static_cast<Check>(c);
        // The caption starts empty, since Refresh writes it. The handler captures check by value
        // because it outlives this pass of the loop.
        Checks[c] = MakeClickable(this, 16, kTop + c * kRowHeight, kWidth - 32, {},
                                  [this, check] { Toggle(check); });
        ReaderTraits traits;
        traits.role = QAccessible::CheckBox;
        traits.name = [check] { return CheckName(check); };
        // Asked through IsOn at each call, so the answer follows the last Refresh.
        traits.checked = [this, check] { return IsOn(check); };
        DescribeForReaders(Checks[c], std::move(traits));
    }
    // The checks come before the close mark, though the mark was created first.
    SetTabOrder([this] {
        std::vector<QWidget*> order(Checks.begin(), Checks.end());
        order.push_back(CloseMark);
        return order;
    });

    DescribeBox(this, Title, CloseMark);

    OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        // The keypad flag is ignored, but O with Ctrl, Alt or Shift does not close the form;
        // Escape closes it with any modifiers.
        const bool bare = (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (key == Qt::Key_Escape || (key == Qt::Key_O && bare)) Close();
    };
}

bool OptionsForm::IsOn(Check check) const {
    switch (check) {
        case kSound:
            return options_.sound;
        case kRuns:
            return options_.runs;
        case kDrag:
            return options_.drag;
        case kNumbers:
            return numbers_;
        case kFitScreen:
            return options_.fitScreen;
        case kChecks:
            break;
    }
    return false;
}

void OptionsForm::ShowOptions(const GameOptions& options, bool numbers) {
    Refresh(options, numbers);
    Show();
}

void OptionsForm::Refresh(const GameOptions& options, bool numbers) {
    // Both values are stored before the loop, because IsOn reads them for the captions.
    options_ = options;
    numbers_ = numbers;
    for (int c = 0; c < kChecks; ++c) {
        const auto check = static_cast<Check>(c);
        Checks[c]->SetCaption(
            ((IsOn(check) ? QStringLiteral("[x] ") : QStringLiteral("[  ] ")) + CheckName(check))
                .toStdString());
    }
}

void OptionsForm::Toggle(Check check) {
    // The numbers flag is kept apart from GameOptions, so it has its own callback and carries no
    // new value.
    if (check == kNumbers) {
        if (OnNumbers) OnNumbers();
        return;
    }
    // One field is flipped in a copy: with sound on, next has sound off and the rest unchanged,
    // while options_ still says on.
    GameOptions next = options_;
    switch (check) {
        case kSound:
            next.sound = !next.sound;
            break;
        case kRuns:
            next.runs = !next.runs;
            break;
        case kDrag:
            next.drag = !next.drag;
            break;
        case kFitScreen:
            next.fitScreen = !next.fitScreen;
            break;
        case kNumbers:
        case kChecks:
            break;
    }
    if (OnChange) OnChange(next);
}
