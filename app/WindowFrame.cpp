#include "app/WindowFrame.h"

#include <cmath>

#include "images/Art.h"
#include "toolkit/Forms.h"

void WindowFrame::FitToWorkArea(Rect workArea) {
    window_.SetBounds(workArea.Left, workArea.Top, workArea.Right - workArea.Left,
                      workArea.Bottom - workArea.Top);
    CentrePanel();
}

void WindowFrame::AskMaximized() {
    maximized_ = true;
    // The whole screen until the desktop answers, and for one that does not maximise.
    const Point screen = Application::ScreenSize();
    window_.resize(screen.X, screen.Y);
    window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    CentrePanel();
}

void WindowFrame::Resized() {
    // A window the game placed itself keeps the panel where the work area put it.
    if (maximized_) CentrePanel();
}

bool WindowFrame::UpdateArtScale() {
    const int scale = ArtScaleFor(window_.devicePixelRatioF());
    if (scale == artScale_) return false;
    artScale_ = scale;
    return true;
}

void WindowFrame::CentrePanel() {
    // Half-way values go to the even neighbour, as the default rounding mode does.
    const int left = static_cast<int>(std::nearbyint((window_.Width() - panel_.Width()) / 2.0));
    const int top = static_cast<int>(std::nearbyint((window_.Height() - panel_.Height()) / 2.0));
    const QPoint by(left - panel_.Left(), top - panel_.Top());
    panel_.SetLeft(left);
    panel_.SetTop(top);
    if (by.isNull()) return;
    for (QObject* child : window_.children())
        if (auto* form = dynamic_cast<TForm*>(child)) form->move(form->pos() + by);
}
