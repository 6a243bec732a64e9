#pragma once
// A window stand-in for the classic rules: remembers what the rules did to each tile, the panel
// and the frame, and can log tile moves into the platform's event log.
#include <array>
#include <string>

#include "classic/ClassicBoard.h"
#include "tests/support/FakePlatform.h"

class FakeClassicView : public ClassicBoardView {
public:
    FakeClassicView() {
        for (int t = 1; t <= kClassicTiles; ++t) {
            place[t] = DesignPlace(t);
            visible[t] = true;
            enabled[t] = true;
            colour[t] = RGB(0, 64, 0);
        }
    }

    TilePlace TilePosition(int tile) const override { return place[tile]; }
    void MoveTile(int tile, TilePlace p) override {
        place[tile] = p;
        if (log)
            log->Add("tile:" + std::to_string(tile) + ":" + std::to_string(p.Left) + "," +
                     std::to_string(p.Top));
    }
    void SetTileVisible(int tile, bool v) override { visible[tile] = v; }
    void SetTileColor(int tile, Color c) override { colour[tile] = c; }
    void SetTileEnabled(int tile, bool e) override { enabled[tile] = e; }
    void SetPanelPosition(int left, int top) override { panelPos = {left, top}; }
    void SetPanelSize(int width, int height) override { panelSize = {width, height}; }
    void SetFrameColor(Color c) override { frame = c; }

    int VisibleCount() const {
        int n = 0;
        for (int t = 1; t <= kClassicTiles; ++t) n += visible[t] ? 1 : 0;
        return n;
    }

    std::array<TilePlace, kClassicTiles + 1> place{};
    std::array<bool, kClassicTiles + 1> visible{};
    std::array<bool, kClassicTiles + 1> enabled{};
    std::array<Color, kClassicTiles + 1> colour{};
    TilePlace panelPos{};
    TilePlace panelSize{};
    Color frame = 0;
    EventLog* log = nullptr;  // set to record every tile move
};
