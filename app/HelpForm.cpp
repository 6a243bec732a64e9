#include "app/HelpForm.h"

#include "app/FormParts.h"
#include "app/GameKeys.h"
#include "app/LabelColors.h"
#include "toolkit/Accessibility.h"

namespace {

// The keys' list wraps what does not fit its column.
TLabel* MakeWrapped(QWidget* parent, int left, int top, int width, int height, bool bold,
                    const QString& text) {
    TLabel* label = MakeLabel(parent, left, top, width, height, bold, text);
    label->SetWordWrap(true);
    return label;
}

constexpr int kWidth = 620;
constexpr int kKeysLeft = 16;
constexpr int kKeysWidth = 150;
constexpr int kWhatLeft = 176;
constexpr int kWhatWidth = kWidth - kWhatLeft - 16;
constexpr int kTop = 40;
constexpr int kLineHeight = 14;

// A label as high as its wrapped text.
void FitHeight(TLabel* label) {
    label->SetBounds(
        label->Left(), label->Top(), label->Width(),
        std::max<int>(kLineHeight, static_cast<int>(label->Lines().size()) * kLineHeight));
}

}  // namespace

std::vector<HelpForm::Row> HelpForm::Rows() {
    std::vector<Row> rows;
    for (const KeyRow& row : kKeyRows)
        rows.push_back({QCoreApplication::translate(kKeysScope, row.keys),
                        QCoreApplication::translate(kKeysScope, row.what)});
    return rows;
}

QString HelpForm::SpokenRow(const Row& row) {
    // The arrows in words: a reader spells out few of their signs.
    const auto spoken = [](QString text) {
        text.replace(QStringLiteral("← → ↑ ↓"), tr("strzałki"));
        text.replace(QStringLiteral("←"), tr("strzałka w lewo"));
        return text;
    };
    return spoken(row.keys) + QStringLiteral(" – ") + spoken(row.what);
}

HelpForm::HelpForm(QWidget& host) : TForm(host) {
    SetName("HelpForm");
    SetColor(RGB(0, 64, 0));
    SetPositionScreenCenter(true);
    SetBounds(0, 0, kWidth, 100);

    Title = MakeWrapped(this, 16, 8, 300, 22, true, tr("Klawisze"));
    Title->SetFont(16, true);
    CloseMark = MakeWrapped(this, kWidth - 30, 10, 20, 17, true, QStringLiteral("[X]"));
    CloseMark->SetHandCursor(true);
    CloseMark->OnClick = [this] { Close(); };
    CloseMark->SetTabStop(true);
    SetTabOrder([this] { return std::vector<QWidget*>{CloseMark}; });

    int top = kTop;
    for (const Row& row : Rows()) {
        TLabel* keys = MakeWrapped(this, kKeysLeft, top, kKeysWidth, kLineHeight, true, row.keys);
        TLabel* what = MakeWrapped(this, kWhatLeft, top, kWhatWidth, kLineHeight, false, row.what);
        FitHeight(keys);
        FitHeight(what);
        // One text a row for readers, the keys first: a reader reading out a box's texts
        // passes over the short ones, as most keys are.
        ReaderTraits bare;
        bare.hidden = true;
        DescribeForReaders(keys, std::move(bare));
        ReaderTraits spoken;
        spoken.name = [row] { return SpokenRow(row); };
        DescribeForReaders(what, std::move(spoken));
        top += std::max(keys->Height(), what->Height()) + 4;
        Keys.push_back(keys);
        What.push_back(what);
    }
    const int height = top + 12;
    SetBounds(0, 0, kWidth, height);
    MakeBoxFrame(this, kWidth, height)->lower();  // made after the labels, laid under them

    DescribeBox(this, Title, CloseMark);

    OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
            key == Qt::Key_F1)
            Close();
    };
}
