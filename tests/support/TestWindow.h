#pragma once
#include "toolkit/Forms.h"

// The tests' door to a top-level window. The game's floors never see this folder, so the main
// window stays the game's only one.
class TestTopLevel {
public:
    static TopLevelKey Key() { return {}; }
};

// The main window of a test.
class TestWindow : public TForm {
public:
    TestWindow() : TForm(TestTopLevel::Key()) {}
};
