#pragma once
// Our small window toolkit over Qt Widgets: the controls the game's windows are built from, one
// class a file. Pictures may hold more pixels than their logical size (Bitmap::Scale),
// so a HiDPI screen shows them at its own.
#include "toolkit/ClrBevel.h"
#include "toolkit/Color95Button.h"
#include "toolkit/ControlBase.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
