#pragma once
// TClrBevel: an etched double frame.
#include "toolkit/ControlBase.h"

// A raised, etched one-pixel double frame in a lighter and a darker shade of its colour;
// paints no inside and lets the mouse through to what lies under it.
class TClrBevel : public QWidget, public TControlMixin {
public:
    explicit TClrBevel(QWidget* parent);
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }
    bool Decoration() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Color colour_ = RGB(0, 64, 0);
};
