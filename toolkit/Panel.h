#pragma once
// TPanel: a plain coloured rectangle that holds other controls.
#include "toolkit/ControlBase.h"

// A plain coloured rectangle that holds other controls; optionally a raised 1-pixel bevel.
class TPanel : public QWidget, public TControlMixin {
public:
    explicit TPanel(QWidget* parent);
    void SetColor(Color colour);
    Color GetColor() const { return colour_; }
    void SetRaisedBevel(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Color colour_ = clBtnFace;
    bool bevel_ = false;
};
