/*
 * Shows a table of best results, a row a level, above a chart of the last games of the picked row.
 * Fill writes the captions and FillHistory the games, independently of each other, so either can
 * be renewed while the box is up. Clicks, arrows and new history all go through Pick, which keeps
 * picked_, the ">" mark, the chart and the keyboard focus in step. Readers get their words from
 * the captions at the time they ask.
 */
#include "app/ResultsBox.h"

#include <QDate>
#include <QKeyEvent>

#include <vector>

#include "app/FormParts.h"
#include "app/HistoryChart.h"
#include "app/LabelColors.h"
#include "app/ScoreText.h"
#include "toolkit/Accessibility.h"

namespace {

// The columns hold the largest the file holds: a count, moves and a time of 19 digits.
constexpr int kWidth = 730;
// Labels are made one pixel lower than this, which leaves a gap between rows.
constexpr int kRowHeight = 18;
constexpr int kTableTop = 58;
// Each column ends before the next begins: 196 + 120 = 316 against 326. The last ends at 526 + 190
// = 716, inside kWidth; keep both arrays and kWidth in step.
constexpr std::array<int, ResultsBox::kColumns> kColumnLeft{16, 196, 326, 526};
constexpr std::array<int, ResultsBox::kColumns> kColumnWidth{176, 120, 190, 190};

QString Day(const CalendarDate& date) {
    // The pattern is itself translatable, so a language can order the day its own way. An invalid
    // date gives an empty text.
    return QDate(date.year, date.month, date.day)
        .toString(ResultsBox::tr("dd.MM.yyyy", "how a best result's day is written"));
}

QString MovesCell(const std::optional<BestValue>& best) {
    // RowWords compares captions with this same dash, so a change here has to be made there and in
    // TimeCell too.
    if (!best) return QStringLiteral("–");
    return QStringLiteral("%1  (%2)").arg(best->value).arg(Day(best->date));
}

QString TimeCell(const std::optional<BestValue>& best) {
    if (!best) return QStringLiteral("–");
    return QStringLiteral("%1  (%2)").arg(PlayTime(best->value)).arg(Day(best->date));
}

}  // namespace

// Rows takes its size from the parameter before levels_ moves it away. Members are initialised in
// the order they are declared, so Rows has to stay declared before levels_. At least one row is
// needed, as the tab order reads Rows[picked_].
ResultsBox::ResultsBox(QWidget& host, std::vector<ResultsRow> rows)
    : TForm(host), Rows(rows.size()), levels_(std::move(rows)) {
    SetName("ResultsBox");
    SetColor(RGB(0, 64, 0));
    // Four levels put the table's bottom at 58 + 4 * 18 = 130. The chart starts 8 below that, and
    // the 12 + 40 added to its height leaves room for the footer.
    const int tableBottom = kTableTop + static_cast<int>(levels_.size()) * kRowHeight;
    const int height = tableBottom + HistoryChart::kHeight + 12 + 40;
    SetBounds(0, 0, kWidth, height);
    SetPositionScreenCenter(true);

    MakeBoxFrame(this, kWidth, height);

    Title = MakeLabel(this, 16, 10, 300, kRowHeight - 1, true, tr("Najlepsze wyniki"));
    Title->SetFont(16, true);
    Title->SetBounds(16, 8, 300, 22);
    CloseMark = MakeLabel(this, kWidth - 30, 10, 20, kRowHeight - 1, true, QStringLiteral("[X]"));
    CloseMark->SetHandCursor(true);
    CloseMark->OnClick = [this] { Close(); };
    CloseMark->SetTabStop(true);
    // Worked out when asked, so Tab stops at the row picked at that moment and then at "[X]", not
    // at every row.
    SetTabOrder([this] { return std::vector<QWidget*>{Rows[picked_][0], CloseMark}; });

    const std::array<QString, kColumns> headers{tr("Poziom"), tr("Gry"), tr("Najmniej ruchów"),
                                                tr("Najkrótszy czas")};
    for (int c = 0; c < kColumns; ++c)
        Headers[c] = MakeLabel(this, kColumnLeft[c], kTableTop - kRowHeight - 4, kColumnWidth[c],
                               kRowHeight - 1, true, headers[c]);
    for (std::size_t r = 0; r < levels_.size(); ++r) {
        const int top = kTableTop + static_cast<int>(r) * kRowHeight;
        Rows[r][0] = MakeLabel(this, kColumnLeft[0], top, kColumnWidth[0], kRowHeight - 1, false,
                               levels_[r].name);
        for (int c = 1; c < kColumns; ++c)
            Rows[r][c] =
                MakeLabel(this, kColumnLeft[c], top, kColumnWidth[c], kRowHeight - 1, false);
        Rows[r][0]->SetHandCursor(true);
        Rows[r][0]->OnClick = [this, r] { Pick(r); };
        // The keyboard follows the picked row, so a reader speaks the row, then its chart.
        Rows[r][0]->SetTabStop(true);
        // The filter sees Enter before the row's label does; see eventFilter.
        Rows[r][0]->installEventFilter(this);
        ReaderTraits row;
        row.name = [this, r] { return RowWords(r); };
        // Chart is made only after this loop. The callback reads it when called, so a reader must
        // not ask before the constructor is done.
        row.description = [this, r] { return r == picked_ ? Chart->Summary() : QString(); };
        DescribeForReaders(Rows[r][0], std::move(row));
    }
    PickMark = MakeLabel(this, 4, kTableTop, 10, kRowHeight - 1, true, QStringLiteral(">"));
    Chart = new HistoryChart(this);  // owned by the box
    Chart->SetLeft(16);
    Chart->SetTop(tableBottom + 8);
    Footer =
        MakeLabel(this, 16, height - 26, 400, kRowHeight - 1, false, tr("Enter lub Esc zamyka"));
    Footer->SetFontColor(kLabelSilver);

    DescribeBox(this, Title, CloseMark);

    OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) Close();
        if (key == Qt::Key_Up && picked_ > 0) Pick(picked_ - 1);
        // Written as a sum because picked_ and the size are unsigned, where size - 1 would wrap
        // for an empty list. The arrows stop at both ends.
        if (key == Qt::Key_Down && picked_ + 1 < levels_.size()) Pick(picked_ + 1);
    };
    // Has to come after PickMark and Chart are made, since Pick uses both.
    Pick(0);
}

void ResultsBox::FillHistory(std::vector<HistoryGame> history) {
    history_ = std::move(history);
    // The picked row stays when there are no games or when the last game's level has no row here.
    // Pick runs in any case, to draw the chart from the new games.
    std::size_t row = picked_;
    if (!history_.empty())
        for (std::size_t r = 0; r < levels_.size(); ++r)
            if (levels_[r].level == history_.back().level) row = r;
    Pick(row);
}

void ResultsBox::Pick(std::size_t row) {
    if (row >= levels_.size()) return;
    picked_ = row;
    PickMark->SetTop(kTableTop + static_cast<int>(row) * kRowHeight);
    Chart->Show(ChartOf(history_, levels_[row].level));
    // Focus moves only if the keyboard is already in the box, so history arriving late does not
    // pull it away from elsewhere in the window.
    QWidget* focus = window()->focusWidget();
    if (isVisible() && (focus == this || isAncestorOf(focus)))
        Rows[row][0]->setFocus(Qt::OtherFocusReason);
}

void ResultsBox::ShowResults(const BestResults& results) {
    Fill(results);
    Show();
    // Pick leaves the focus alone while the keyboard is outside the box, so opening the box has to
    // set it here, after Show.
    Rows[picked_][0]->setFocus(Qt::OtherFocusReason);
}

QString ResultsBox::RowWords(std::size_t row) const {
    QStringList words{QString::fromStdString(Rows[row][0]->Caption())};
    for (int c = 1; c < kColumns; ++c) {
        QString value = QString::fromStdString(Rows[row][c]->Caption());
        // A bare dash tells a listener little, so it is spoken as a word: "Obrazkowa 4×4, Gry: 0,
        // Najmniej ruchów: brak, Najkrótszy czas: brak".
        if (value == QStringLiteral("–")) value = tr("brak");
        words << QStringLiteral("%1: %2").arg(QString::fromStdString(Headers[c]->Caption()), value);
    }
    return words.join(QStringLiteral(", "));
}

bool ResultsBox::eventFilter(QObject* watched, QEvent* event) {
    // Enter closes the box wherever its keyboard is; on a row it would only pick it again.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Close();
            // True stops the event here, so the row's label never gets the key.
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Writes columns 1 to 3 only; the names, the picked row and the chart stay as they are.
void ResultsBox::Fill(const BestResults& results) {
    for (std::size_t r = 0; r < levels_.size(); ++r) {
        const LevelResults& level = results.Of(levels_[r].level);
        Rows[r][1]->SetCaption(std::to_string(level.games));
        Rows[r][2]->SetCaption(MovesCell(level.fewestMoves).toStdString());
        Rows[r][3]->SetCaption(TimeCell(level.shortestMs).toStdString());
    }
}
