#pragma once
// A level slider of the main window: a panel over the level buttons, its picture, a transparent
// label over each ball and the red marker on the chosen one. The picture mode and the classic
// mode each have one; both open and close under the label "Poziom".
#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "board/SharedConstants.h"
#include "images/ResourceStore.h"
#include "toolkit/Controls.h"

class LevelSlider {
    Q_DECLARE_TR_FUNCTIONS(LevelSlider)

public:
    // names: the panel, its picture, the marker panel, the marker picture and the labels' prefix.
    struct Names {
        const char* panel;
        const char* picture;
        const char* marker;
        const char* markerPicture;
        const char* labels;
        std::string sliderResource;
    };
    // The marker is made after markerAfter labels, which decides what lies over what.
    LevelSlider(QWidget* parent, const ResourceStore& store, const Names& names,
                std::span<const LevelBall> balls, std::size_t markerAfter);

    const LevelBall& Ball(int n) const { return balls_[static_cast<std::size_t>(n - 1)]; }
    TLabel* Label(int n) const { return labels_.at(static_cast<std::size_t>(n - 1)); }
    int Count() const { return static_cast<int>(labels_.size()); }
    // The ball (1..) that stands for level; 0 for none.
    int BallOf(int level) const {
        for (int n = 1; n <= static_cast<int>(balls_.size()); ++n)
            if (Ball(n).level == level) return n;
        return 0;
    }
    // The ball the marker is on.
    int Marked() const { return marked_; }
    // Whether control is one of the balls.
    bool IsBall(const QWidget* control) const {
        return std::find(labels_.begin(), labels_.end(), control) != labels_.end();
    }
    // Moves the marker to ball n; the marker's hint becomes the ball's.
    void Mark(int n);
    // The marked level's name, as its ball's hint says it.
    QString LevelName() const { return tr(levelName_); }
    // Opens the closed panel and closes the open one; the opener turns silver while it is open.
    void Toggle(TLabel* opener);
    // Closes the panel, the opener white again.
    void Close(TLabel* opener);
    // The balls' labels from the top down, as Tab walks them.
    std::vector<QWidget*> TabStops() const;
    // From the ball with the keyboard, or else the marked one, to the one step higher (up the
    // slider) or lower.
    void MoveFocus(int step);
    // Hands the controls to the window's members of their own names.
    void Bind(TPanel*& panel, TImage*& picture, TPanel*& marker, TImage*& markerPicture,
              std::initializer_list<TLabel**> labels) const;

    TPanel* Panel = nullptr;
    TImage* Picture = nullptr;
    TPanel* Marker = nullptr;
    TImage* MarkerPicture = nullptr;

private:
    std::span<const LevelBall> balls_;
    std::vector<TLabel*> labels_;
    int marked_ = 1;
    // Both markers start with the easiest picture level's name, whatever the slider.
    const char* levelName_ = kPictureLevelBalls[0].hint;
};
