#include "app/WindowFrame.h"

#include <cmath>

#include "toolkit/Forms.h"

namespace {

// The panel's logical place in the window is kept at a multiple of this at any zoom but 1, so
// the panel's edge lies on a whole pixel and the forms placed on it meet its art exactly.
constexpr int kZoomGrid = 4;

int Centred(double room, int size, double zoom) {
    // Half-way values go to the even neighbour, as the default rounding mode does.
    const int at = static_cast<int>(std::nearbyint((room - size) / 2.0));
    if (zoom == 1.0) return at;
    return at >= 0 ? at / kZoomGrid * kZoomGrid : 0;
}

}  // namespace

void WindowFrame::FitToWorkArea(Rect workArea) {
    window_.SetBounds(workArea.Left, workArea.Top, workArea.Right - workArea.Left,
                      workArea.Bottom - workArea.Top);
    if (!FollowZoom()) CentrePanel();
}

void WindowFrame::AskMaximized() {
    maximized_ = true;
    // The whole screen until the desktop answers, and for one that does not maximise.
    const Point screen = Application::ScreenSize();
    window_.resize(screen.X, screen.Y);
    window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    if (!FollowZoom()) CentrePanel();
}

void WindowFrame::Resized() {
    // A window the game placed itself keeps the panel where the work area put it, unless the
    // zoom must change with the size.
    if (!FollowZoom() && maximized_) CentrePanel();
}

bool WindowFrame::UpdateArtScale() {
    const int scale = ArtScaleAt(&window_);
    if (scale == artScale_) return false;
    artScale_ = scale;
    return true;
}

bool WindowFrame::Fits(double zoom) const {
    return std::lround(panel_.Width() * zoom) <= window_.width() &&
           std::lround(panel_.Height() * zoom) <= window_.height();
}

bool WindowFrame::Want(double zoom, bool fitScreen) {
    wanted_ = zoom;
    fitScreen_ = fitScreen;
    return FollowZoom();
}

double WindowFrame::ZoomToShow() const {
    double shown = kZoomSteps.front();
    for (const double step : kZoomSteps)
        if ((fitScreen_ || step <= wanted_) && Fits(step)) shown = step;
    return shown;
}

bool WindowFrame::FollowZoom() {
    const double zoom = ZoomToShow();
    if (zoom == zoom_) return false;
    zoom_ = zoom;
    // Every control and form keeps its logical place; the panel then moves them all to the
    // window's middle.
    SetZoom(&window_, zoom);
    CentrePanel();
    return true;
}

void WindowFrame::CentrePanel() {
    const double zoom = zoom_;
    const int left = Centred(window_.width() / zoom, panel_.Width(), zoom);
    const int top = Centred(window_.height() / zoom, panel_.Height(), zoom);
    const int byX = left - panel_.Left(), byY = top - panel_.Top();
    panel_.SetLeft(left);
    panel_.SetTop(top);
    if (byX == 0 && byY == 0) return;
    for (QObject* child : window_.children())
        if (auto* form = dynamic_cast<TForm*>(child)) {
            form->SetLeft(form->Left() + byX);
            form->SetTop(form->Top() + byY);
        }
}
