#pragma once
// The picture choice panel PWybor: the set's six thumbnails on ImWybor with a white frame
// around the chosen picture; its opener is the label "Wybór obrazka". A click on a thumbnail
// picks that picture, the "<->" button steps to the next set.
#include "images/Bitmap.h"
#include "images/Colors.h"
#include "picture/PictureBoard.h"
#include "toolkit/Controls.h"

class ChoicePanel {
public:
    ChoicePanel(const PictureSettings& picture, TPanel* panel, TImage* thumbnails, TLabel* opener)
        : picture_(picture), panel_(panel), thumbnails_(thumbnails), opener_(opener) {}

    // The picture 1..6 under a point of the thumbnails.
    static int PictureAtPoint(int x, int y);
    // The frame, drawn into the thumbnails.
    void DrawFrame(Color colour);
    // The start's frame: white, around picture 1.
    void StartFrame();
    // Where the frame was last drawn.
    const Rect& Frame() const { return frame_; }
    // Blacks out the old frame and draws a white one around picture PictureNumber.
    void MoveFrame();
    // Opens the closed panel (its opener grey) and closes the open one (white).
    void Toggle();
    void Close();
    // A set's thumbnails, the frame around picture PictureNumber.
    void ShowSet(const Bitmap& thumbnails);
    // The keyboard's thumbnail: moved by columns and rows, it stays in the grid; Space and Enter
    // click it. Each opening starts on the chosen picture.
    void MoveSelection(int columns, int rows);
    // The keyboard's thumbnail, 1..6.
    int Selection() const { return selected_; }

private:
    const PictureSettings& picture_;
    TPanel* panel_;
    TImage* thumbnails_;
    TLabel* opener_;
    int selected_ = 1;
    Rect frame_{};

    void Select(int picture);
};
