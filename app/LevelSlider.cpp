/*
 * Builds one slider's controls in the constructor, then keeps the marker, its hint and the
 * opener's colour in step with the chosen level and the panel's visibility. Toggle and Close
 * recolour whichever label they are given. Bind copies out the pointers, so window and slider
 * share the same controls. Balls and labels are numbered from 1.
 */
#include "app/LevelSlider.h"

#include "app/LabelColors.h"

// balls is kept as a span, so its array must outlive the slider.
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
    // One turn more than there are balls: with markerAfter == balls.size() the marker is still
    // made, after the last label. A larger markerAfter would leave Marker null.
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
        labels_.push_back(label);
    }
}

void LevelSlider::Mark(int n) {
    Marker->SetTop(Ball(n).markerTop);
    // Set before the hint, which LevelName builds from it.
    levelName_ = Ball(n).hint;
    MarkerPicture->SetHint(LevelName().toStdString());
}

void LevelSlider::Toggle(TLabel* opener) {
    const bool open = !Panel->Visible();
    opener->SetFontColor(open ? kLabelSilver : kLabelWhite);
    Panel->SetVisible(open);
}

void LevelSlider::Bind(TPanel*& panel, TImage*& picture, TPanel*& marker, TImage*& markerPicture,
                       std::initializer_list<TLabel**> labels) const {
    panel = Panel;
    picture = Picture;
    marker = Marker;
    markerPicture = MarkerPicture;
    int n = 1;
    // The first pointer gets ball 1's label; more pointers than balls would make Label throw, as
    // it uses at().
    for (TLabel** label : labels) *label = Label(n++);
}

void LevelSlider::Close(TLabel* opener) {
    opener->SetFontColor(kLabelWhite);
    Panel->SetVisible(false);
}
