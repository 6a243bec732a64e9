/*
 * Builds a hidden panel of level balls with one marker, and keeps marker, hints, opener colour and
 * keyboard focus in step. Balls are numbered from 1 in calls, while the lists behind them start at
 * 0. Mark records the chosen ball, which MoveFocus later starts from when no ball has the focus.
 * Toggle opens the panel and leaves closing to Close, so the opener's colour and focus are
 * restored in one place.
 */
#include "app/LevelSlider.h"

#include <algorithm>

#include "app/LabelColors.h"

// The balls are held as a span, not copied, so their array must outlive the slider. markerAfter
// may be at most the number of balls; beyond that no marker is made, and Mark needs one.
LevelSlider::LevelSlider(QWidget* parent, const ResourceStore& store, const Names& names,
                         std::span<const LevelBall> balls, std::size_t markerAfter)
    : balls_(balls) {
    Panel = new TPanel(parent);  // owned by parent
    Panel->SetName(names.panel);
    Panel->SetBounds(730, 188, 35, 276);
    Panel->SetVisible(false);
    Picture = new TImage(Panel);
    Picture->SetName(names.picture);
    Picture->SetBounds(0, 0, 35, 276);
    // The sliders and their balls lie on panels closed at start: decoded when first opened.
    Picture->AssignJpegOnDemand(store, names.sliderResource);
    // Runs one step past the last ball so that the marker can also come after every label. Later
    // siblings lie on top in Qt: with 5 balls and markerAfter 2, the marker covers labels 1 and 2
    // but lies under 3 to 5.
    for (std::size_t i = 0; i <= balls.size(); ++i) {
        if (i == markerAfter) {
            Marker = new TPanel(Panel);
            Marker->SetName(names.marker);
            Marker->SetBounds(3, 240, 25, 27);
            MarkerPicture = new TImage(Marker);
            MarkerPicture->SetName(names.markerPicture);
            MarkerPicture->SetBounds(0, 0, 25, 27);
            MarkerPicture->AssignJpegOnDemand(store, "Kulka");
            MarkerPicture->SetHint(LevelName().toStdString());
        }
        if (i == balls.size()) break;
        auto* label = new TLabel(Panel);
        label->SetName(names.labels + std::to_string(i + 1));
        label->SetBounds(kLevelBallLeft, balls[i].top, kLevelBallWidth, balls[i].height);
        label->SetFont(11, true);
        label->SetFontColor(kLabelWhite);
        label->SetHint(tr(balls[i].hint).toStdString());
        label->SetTabStop(true);
        label->SetFocusOnTop(true);  // the marker covers the marked ball
        labels_.push_back(label);
    }
}

// Takes a ball's number, unchecked, so the 0 that BallOf gives for no match must not reach it.
void LevelSlider::Mark(int n) {
    marked_ = n;
    Marker->SetTop(Ball(n).markerTop);
    // Keeps the untranslated text; LevelName translates it at each call.
    levelName_ = Ball(n).hint;
    MarkerPicture->SetHint(LevelName().toStdString());
}

void LevelSlider::Toggle(TLabel* opener) {
    if (Panel->Visible()) {
        Close(opener);
        return;
    }
    opener->SetFontColor(kLabelSilver);
    Panel->SetVisible(true);
}

std::vector<QWidget*> LevelSlider::TabStops() const {
    // Labels are stored from ball 1, the lowest, upwards, hence the reversal.
    return {labels_.rbegin(), labels_.rend()};
}

void LevelSlider::MoveFocus(int step) {
    const auto focused = std::find_if(labels_.begin(), labels_.end(),
                                      [](const TLabel* label) { return label->hasFocus(); });
    const int from =
        focused != labels_.end() ? static_cast<int>(focused - labels_.begin()) + 1 : marked_;
    // Stops at the ends instead of wrapping: with 5 balls, a step up from 5 stays on 5.
    Label(std::clamp(from + step, 1, static_cast<int>(labels_.size())))
        ->setFocus(Qt::OtherFocusReason);
}

void LevelSlider::Bind(TPanel*& panel, TImage*& picture, TPanel*& marker, TImage*& markerPicture,
                       std::initializer_list<TLabel**> labels) const {
    panel = Panel;
    picture = Picture;
    marker = Marker;
    markerPicture = MarkerPicture;
    int n = 1;
    // The first pointer gets ball 1, so the caller's order matters.
    for (TLabel** label : labels) *label = Label(n++);
}

void LevelSlider::Close(TLabel* opener) {
    opener->SetFontColor(kLabelWhite);
    // Read before the panel is hidden, since Qt moves the focus off a widget that is being hidden.
    const QWidget* focus = Panel->window()->focusWidget();
    const bool hadKeyboard = Panel->isAncestorOf(focus);
    Panel->SetVisible(false);
    // Closed from the keyboard: the keys go on from where the panel was opened.
    if (hadKeyboard) opener->setFocus(Qt::OtherFocusReason);
}
