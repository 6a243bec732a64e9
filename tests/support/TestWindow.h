#pragma once
#include "toolkit/Forms.h"

// The main window of a test: a form made without a host is a top-level window, which only a
// window class of its own may make.
class TestWindow : public TForm {};
