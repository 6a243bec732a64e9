#pragma once
// Picture mode: the chosen picture cut into the tiles of the board, its loads and shading, the
// moves drawn by copying pixels, and play on the shared board engine. The main window shows
// the bitmaps through PictureView. Every bitmap is made at the pixel scale the view asks for,
// so a HiDPI screen gets the same board at its own resolution.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/BoardPlay.h"
#include "gamedata/Platform.h"
#include "images/Bitmap.h"
#include "images/ResourceStore.h"
#include "images/UPaker.h"
#include "picture/PictureBoard.h"
#include "picture/PictureSource.h"

class PictureView {
public:
    virtual ~PictureView() = default;
    virtual Bitmap& BoardImage() = 0;               // the bitmap ImObraz owns and shows
    virtual void BoardImageChanged() = 0;           // repaint at the loop's next turn
    virtual void SetBoardImage(const Bitmap&) = 0;  // hand a copy to ImObraz
    virtual void SetMiniature(const Bitmap&) = 0;   // hand a copy to ImMaly
    virtual void ShowBoardPanels() = 0;             // PMaly visible if hidden, then PGlowny
    virtual void RepaintNow() = 0;                  // paint the board and the status line now
};

class PictureGame final : public ModeGame, private BoardPlayView {
public:
    PictureGame(Platform& platform, const ResourceStore& store, PictureView& view);

    // The player's choices, changed only by the verbs below; each shows on the next refresh of
    // the board.
    const PictureSettings& Settings() const { return settings_; }
    void SetSide(int side) { settings_.PictureSize = side; }
    // Set 1..SetCount, at its first picture.
    void ChooseSet(int set) {
        settings_.PictureSet = set;
        settings_.PictureNumber = 1;
    }
    void ChoosePicture(int picture) { settings_.PictureNumber = picture; }

    // Keys, undo and hints go straight to the board's play.
    BoardPlay& Play() override { return play_; }
    const BoardPlay& Play() const override { return play_; }
    ResultLevel ResultsLevel() const override;
    const SlidingBoard& Board() const { return play_.Board(); }
    const PictureBoard& Geometry() const { return geometry_; }
    PicturePacks& Packs() { return packs_; }
    const PicturePacks& Packs() const { return packs_; }
    // A set of the player's own photos after the packs and the photo sets before it; its
    // number. Changes nothing on the board.
    int AddPhotoSet(PhotoSets::Set set);
    // A photo after the others of photo set number set, which has fewer than six.
    void AddPhoto(int set, PhotoPicture picture);
    // Picture 1..6 of set 1..SetCount when the set is one of photos; none otherwise.
    const PhotoPicture* PhotoAt(int set, int picture) const;
    // How a chosen photo is cut from its file.
    void CutPhotosWith(PhotoCutter cut) { photos_.CutWith(std::move(cut)); }
    // The sets 1..SetCount: built in, packs, then photo sets.
    int SetCount() const { return static_cast<int>(sets_.size()); }
    // The set after the current one, the first again after the last.
    int NextSet() const;
    // How many pictures the current set has (may throw, as the loads do).
    int PictureCount();
    // Every load of a board picture lands here first, then goes to the view as a copy.
    Bitmap& WorkBitmap() { return work_; }
    // The empty tile for side 4..7 (empty bitmap before PrepareEmptyTiles or for other sides).
    const Bitmap& EmptyTile(int side) const;

    // Device pixels per logical pixel of every bitmap made from now on (1 or 2). A board on show
    // is drawn again at the new scale as it stands, tiles, gap and shading; a photo or a pack
    // picture is made at that scale on the worker first, the board keeping its old art and
    // scale (Geometry().PixelScale()) meanwhile, and a load under way is drawn again once done.
    void SetPixelScale(int scale);
    int PixelScale() const { return scale_; }
    // Start-up: "Pusty" for 4x4, and its top-left 84, 70, 60 pixel squares for 5x5..7x7.
    void PrepareEmptyTiles();
    // Start-up: the packs of startDir/Obrazy become sets 4 and up.
    void DiscoverPacks(const std::string& startDir);
    bool PacksDiscovered() const { return packsDiscovered_; }
    void ReleasePacks();
    // The current set's choice picture. May throw.
    void LoadChoicePicture(Bitmap& choice);
    // The complete chosen picture onto the board image (no shading).
    void LoadBoardPicture();
    // Ends any game; loads picture and miniature (may throw), waits 10 ms so the new picture is
    // painted, then shows the panels, shades the tile edges and runs then. A photo or a pack
    // picture is decoded on the worker first, the game Loading meanwhile; a failure then throws
    // from that step.
    void RefreshBoardPicture(std::function<void()> then = {});
    // The current set shown: its choice picture handed to showChoice, then its picture as
    // RefreshBoardPicture loads it. A pack's choice picture is decoded on the worker with the
    // board's picture, the game Loading meanwhile, and handed on once it is in.
    void RefreshSet(std::function<void(const Bitmap&)> showChoice);
    // Darkens the one-pixel frame of every tile but the last cell by 20 (corners by 40); at a
    // pixel scale of 2 the frame is two pixels wide.
    void ShadeTileEdges();
    // The solved board of the current side, then a recorded walk for it.
    void ShufflePicture();
    // A new game: the picture refreshed, then shuffled. Ignored while busy.
    void NewGame() override;
    // A saved game on the current side and picture: the picture loaded as for a new game, then
    // the board as it stood and the game going on, and resumed run. Nothing more when the
    // game could not have been played there. Ignored while busy.
    void ResumePicture(PlaySnapshot snapshot, std::function<void()> resumed = {});
    // Ends any game and stops whatever runs.
    void EndGame() override;

    void DrawMovedTile(int from, int to);
    void DrawEmptyTile(int k);

    // A dragged tile travels a cell of the board image's logical pixels.
    int DragPitch() const override { return geometry_.TileSize(); }

private:
    PictureSource& Source();
    // RefreshBoardPicture, with first's work done before the board's on the worker, and its
    // adopt run before the board's.
    void LoadThenShow(std::optional<PicturePreparation> first, std::function<void()> then);
    // The loaded picture on the board and the miniature, then the pause before then.
    void ShowLoadedPicture(std::function<void()> then);
    // The board image at the board's scale from the picture: shaded and laid out as the board
    // stands when it was shaded before.
    void RedrawBoard();
    // The board drawn again at the screen's scale, its picture made on the worker when slow.
    void Rescale();
    // The board takes the screen's scale: its geometry and its empty tiles.
    void ApplyScale();
    // The shaded picture's tiles moved to where the board has them.
    void LayOutTiles();
    // The built-in sets and the packs, then the photo sets.
    void ListSets();
    // BoardPlayView
    void TileMoved(const SlideMove& move) override;
    void ShowSolved() override;
    void RepaintNow() override;
    void PlayStateChanged(PlayState state) override;
    void ScoreChanged() override;
    void DragTiles(const TileDrag& drag) override;
    void DragDone(const TileDrag& drag) override;

    PictureSettings settings_;
    const ResourceStore& store_;
    PictureView& view_;
    PictureBoard geometry_;
    PicturePacks packs_;
    PhotoSets photos_;
    // Renewed with each listing of the packs: a preparation under way keeps the old one.
    std::shared_ptr<KeptPackPicture> packKept_ = std::make_shared<KeptPackPicture>();
    // Set n is sets_[n - 1].
    std::vector<std::unique_ptr<PictureSource>> sets_;
    Worker& worker_;
    // The screen's; the board's own, Geometry().PixelScale(), follows it once redrawn.
    int scale_ = 1;
    std::unique_ptr<Job> redrawJob_;
    Bitmap work_;
    // The board image as the drag under way found it.
    Bitmap dragFrom_;
    std::array<Bitmap, 4> emptyTiles_;  // sides 4..7
    // What the board image shows: the picture alone, or shaded and cut into the board's tiles.
    bool shaded_ = false;
    bool boardLoaded_ = false;
    bool packsDiscovered_ = false;
    BoardPlay play_;
};
