/*
 * Runs the picture game: finds the chosen picture's source, loads it, darkens the tile edges and
 * keeps the view's board image in step with moves, drags and the screen's scale. A load goes
 * through LoadThenShow, on the worker when the source has work to prepare, then ShowLoadedPicture,
 * which after a short pause shades the edges and runs what was to follow, such as a shuffle or a
 * resumed game. scale_ is the scale asked for and geometry_ holds the one drawn in; ApplyScale
 * brings them together, and a change during a load waits for its end.
 */
#include "picture/PictureGame.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "gamedata/ShuffleTable.h"
#include "images/Art.h"
#include "images/Colors.h"

namespace {
constexpr int kEdgeShade = -20;
constexpr int kLoadPauseMs = 10;
constexpr int kPictureShufflePauseMs = 10;
}  // namespace

// geometry_ keeps a reference to settings_, so a changed PictureSize is seen there at once.
PictureGame::PictureGame(Platform& platform, const ResourceStore& store, PictureView& view)
    : store_(store),
      view_(view),
      geometry_(settings_),
      worker_(platform.worker),
      play_(PlayRules{.slideFrames = 0, .fanfareLast = true}, platform, store, *this) {
    ListSets();
}

const Bitmap& PictureGame::EmptyTile(int side) const {
    static const Bitmap kNone;
    if (side < PictureBoard::kMinSide || side > PictureBoard::kMaxSide) return kNone;
    // Side 4 is at index 0 and side 7 at index 3. Other sides get an empty bitmap that lives as
    // long as the program, so the reference returned stays valid.
    return emptyTiles_[static_cast<std::size_t>(side - PictureBoard::kMinSide)];
}

void PictureGame::SetPixelScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    // A load under way is drawn again at its end.
    if (State() != PlayState::Loading) Rescale();
}

void PictureGame::ApplyScale() {
    if (scale_ == geometry_.PixelScale()) return;
    // A drag's picture is the old scale's.
    play_.CancelDrag();
    // Set before the empty tiles are cut, since PrepareEmptyTiles takes its scale from geometry_.
    // Tiles that were never prepared are left for later.
    geometry_.SetPixelScale(scale_);
    if (!emptyTiles_[0].Empty()) PrepareEmptyTiles();
}

// Redraws the board at scale_. When the source has work to do, the old image and the old scale
// stay in use until the worker is done, so moves made meanwhile still land in the right pixels.
void PictureGame::Rescale() {
    // A redraw still under way was meant for an earlier scale. It is dropped even if the scale is
    // back to the one drawn in.
    redrawJob_.reset();
    if (scale_ == geometry_.PixelScale()) return;
    std::optional<PicturePreparation> preparation;
    if (boardLoaded_) preparation = Source().Prepare(settings_.PictureNumber, scale_);
    if (!preparation) {
        ApplyScale();
        if (boardLoaded_) RedrawBoard();
        return;
    }
    redrawJob_ =
        worker_.Start(std::move(preparation->work), [this, adopt = std::move(preparation->adopt)] {
            // redrawJob_ is emptied first, while the job itself lives in done until this callback
            // returns.
            const std::unique_ptr<Job> done = std::move(redrawJob_);
            adopt();
            ApplyScale();
            RedrawBoard();
        });
}

void PictureGame::RedrawBoard() {
    Source().LoadBoardPicture(settings_.PictureNumber, geometry_.PixelScale(), work_);
    view_.SetBoardImage(work_);
    // A picture without edges, as after ShowSolved, is shown whole, so there are no tiles to lay
    // out.
    if (!shaded_) return;
    // The edges go on while the picture is still in order; LayOutTiles then moves the tiles with
    // their edges.
    ShadeTileEdges();
    LayOutTiles();
}

void PictureGame::LayOutTiles() {
    const SlidingBoard& board = play_.Board();
    // A solved board is the picture as it stands. A board of another side does not match the cells
    // of geometry_.
    if (board.IsSolved() || board.Side() != geometry_.Side()) return;
    // Tiles are taken from a copy. With tiles 1 and 2 swapped, cell 1 is overwritten first, and
    // cell 2 must still find tile 1's pixels.
    const Bitmap shaded = view_.BoardImage();
    Bitmap& image = view_.BoardImage();
    for (int cell = 1; cell <= board.CellCount(); ++cell) {
        const int tile = board.TileAt(cell);
        const Rect place = geometry_.PixelRect(cell);
        if (tile == 0)
            image.Draw(place.Left, place.Top, EmptyTile(geometry_.Side()));
        else
            image.CopyRect(place, shaded, geometry_.PixelRect(tile));
    }
    view_.BoardImageChanged();
}

void PictureGame::PrepareEmptyTiles() {
    Bitmap& full = emptyTiles_[0];
    const int scale = geometry_.PixelScale();
    LoadArtResource(store_, kEmptyTilePicture, scale, full);
    // Cut, not scaled: every side shows the same texture at the same scale.
    const int sides[] = {84, 70, 60};
    // Index 0, for side 4, is the full texture. Side 5 at scale 2 gets its top left 168 x 168
    // pixels.
    for (std::size_t i = 0; i < 3; ++i) {
        const int t = sides[i] * scale;
        Bitmap& tile = emptyTiles_[i + 1];
        tile.SetSize(t, t);
        tile.SetScale(scale);
        tile.CopyRect(Rect{0, 0, t, t}, full, Rect{0, 0, t, t});
    }
}

void PictureGame::DiscoverPacks(const std::string& startDir) {
    packs_.DiscoverPacks(startDir);
    // Replaced before ListSets, because each pack set is handed the current packKept_ when it is
    // made.
    packKept_ = std::make_shared<KeptPackPicture>();
    packsDiscovered_ = true;
    ListSets();
}

void PictureGame::ReleasePacks() {
    packs_.ReleasePacks();
}

// The order gives the sets their numbers: built-in ones, then packs, then photos. PhotoAt and
// AddPhoto rely on the photo sets being last.
void PictureGame::ListSets() {
    sets_.clear();
    for (int set = 1; set <= kBuiltinSets; ++set)
        sets_.push_back(std::make_unique<BuiltinPictureSet>(store_, set));
    for (int pack = 0; pack < packs_.Count(); ++pack)
        sets_.push_back(std::make_unique<PackPictureSet>(packs_, pack, packKept_));
    for (int photos = 0; photos < photos_.Count(); ++photos)
        sets_.push_back(std::make_unique<PhotoPictureSet>(photos_, photos));
}

PictureSource& PictureGame::Source() {
    const int set = settings_.PictureSet;
    if (set < 1 || set > SetCount())
        throw PictureMissing(
            PlayerText("Pictures", QT_TRANSLATE_NOOP("Pictures", "Nie ma zestawu obrazków nr %1."),
                       {PlayerText::Verbatim(std::to_string(set))}));
    return *sets_[static_cast<std::size_t>(set - 1)];
}

const PhotoPicture* PictureGame::PhotoAt(int set, int picture) const {
    // Photo sets take the last numbers. With 7 sets, 2 of them photos, set 6 gives 6 - 1 - (7 - 2)
    // = 0, the first photo set; a lower number gives a negative index.
    const int index = set - 1 - (SetCount() - photos_.Count());
    if (index < 0 || index >= photos_.Count()) return nullptr;
    const auto& pictures = photos_.At(index).pictures;
    if (picture < 1 || picture > static_cast<int>(pictures.size())) return nullptr;
    return &pictures[static_cast<std::size_t>(picture - 1)];
}

int PictureGame::AddPhotoSet(PhotoSets::Set set) {
    // Added at the end, which keeps the photo sets last and the numbers of the others unchanged;
    // the new set's number is therefore the count.
    sets_.push_back(std::make_unique<PhotoPictureSet>(photos_, photos_.Add(std::move(set))));
    return SetCount();
}

void PictureGame::AddPhoto(int set, PhotoPicture picture) {
    const int index = set - 1 - (SetCount() - photos_.Count());
    if (index < 0) throw std::out_of_range("Set " + std::to_string(set) + " holds no photos");
    photos_.AddPicture(index, std::move(picture));
}

int PictureGame::NextSet() const {
    return settings_.PictureSet < SetCount() ? settings_.PictureSet + 1 : 1;
}

int PictureGame::PictureCount() {
    return Source().PictureCount();
}

void PictureGame::LoadChoicePicture(Bitmap& choice) {
    Source().LoadChoicePicture(PixelScale(), choice);
}

void PictureGame::LoadBoardPicture() {
    Source().LoadBoardPicture(settings_.PictureNumber, geometry_.PixelScale(), work_);
    // The fresh picture has no darkened edges, and a later change of scale must redraw it without
    // them.
    shaded_ = false;
    boardLoaded_ = true;
    view_.SetBoardImage(work_);
}

void PictureGame::RefreshBoardPicture(std::function<void()> then) {
    LoadThenShow(std::nullopt, std::move(then));
}

void PictureGame::RefreshSet(std::function<void(const Bitmap&)> showChoice) {
    std::optional<PicturePreparation> choice = Source().PrepareChoice(scale_);
    if (!choice) {
        Bitmap thumbnails;
        LoadChoicePicture(thumbnails);
        showChoice(thumbnails);
        RefreshBoardPicture();
        return;
    }
    // The thumbnails are shown from within the adopt step, so they appear as soon as they are
    // taken over, before the board's picture.
    PicturePreparation shown{std::move(choice->work), [this, adopt = std::move(choice->adopt),
                                                       showChoice = std::move(showChoice)] {
                                 adopt();
                                 Bitmap thumbnails;
                                 LoadChoicePicture(thumbnails);
                                 showChoice(thumbnails);
                             }};
    LoadThenShow(std::move(shown), {});
}

void PictureGame::LoadThenShow(std::optional<PicturePreparation> first,
                               std::function<void()> then) {
    // The old game's board goes before the new picture is read. A side that is not valid gives a
    // board of side 0.
    play_.SetBoard(SlidingBoard(geometry_.ValidSide() ? geometry_.Side() : 0));
    // A redraw of the previous picture must not finish into the new one.
    redrawJob_.reset();
    // Comes before Prepare, which has to read the picture at the scale it will be shown in.
    ApplyScale();
    // A photo or a pack picture is decoded on the worker: the game answers while it is read, in
    // the Loading state.
    std::optional<PicturePreparation> preparation =
        Source().Prepare(settings_.PictureNumber, geometry_.PixelScale());
    if (first) {
        // One job: the first's adopt throws its error before the board's is taken.
        auto second = std::make_shared<std::optional<PicturePreparation>>(std::move(preparation));
        preparation =
            PicturePreparation{[work = std::move(first->work), second](std::stop_token stop) {
                                   work(stop);
                                   if (*second) (*second)->work(stop);
                               },
                               [adopt = std::move(first->adopt), second] {
                                   adopt();
                                   if (*second) (*second)->adopt();
                               }};
    }
    if (!preparation) {
        ShowLoadedPicture(std::move(then));
        return;
    }
    play_.LoadThen(std::move(preparation->work),
                   [this, adopt = std::move(preparation->adopt), then = std::move(then)]() mutable {
                       adopt();
                       ShowLoadedPicture(std::move(then));
                   });
}

void PictureGame::ShowLoadedPicture(std::function<void()> then) {
    Bitmap miniature;
    Source().LoadPicture(settings_.PictureNumber, geometry_.PixelScale(), work_, miniature);
    shaded_ = false;
    boardLoaded_ = true;
    view_.SetMiniature(miniature);
    view_.SetBoardImage(work_);
    // The edges are shaded before then runs, since a shuffle or a resumed game moves tiles by
    // copying their pixels, edges included.
    play_.PauseThen(kLoadPauseMs, [this, then = std::move(then)] {
        view_.ShowBoardPanels();
        ShadeTileEdges();
        if (then) then();
        // The screen's scale changed while the picture was read.
        Rescale();
    });
}

// Darkens the border of each cell but the last, which is the empty one in a solved board.
void PictureGame::ShadeTileEdges() {
    const int n = geometry_.Side();
    if (!geometry_.ValidSide()) return;
    Bitmap& image = view_.BoardImage();
    // Pixel by pixel, so corners (on a row and a column) are darkened twice; pack pictures of
    // odd sizes are clipped by the bitmap.
    // ShiftColor works channel by channel, so a table of its results serves every pixel.
    std::array<std::uint8_t, 256> shade{};
    // One channel is enough to fill the table: the red of a shifted (v, 0, 0) is the result for
    // the value v in any channel.
    for (int v = 0; v < 256; ++v)
        shade[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(RedOf(ShiftColor(RGB(v, 0, 0), kEdgeShade)));
    auto darken = [&image, &shade](int x, int y) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
        std::uint8_t* p = image.Row(y) + static_cast<std::size_t>(x) * 3;
        for (int channel = 0; channel < 3; ++channel) p[channel] = shade[p[channel]];
    };
    // An edge is one logical pixel wide, so two device pixels at scale 2.
    const int width = geometry_.PixelScale();
    for (int k = 1; k < n * n; ++k) {
        const Rect r = geometry_.PixelRect(k);
        for (int x = r.Left; x < r.Right; ++x)
            for (int d = 0; d < width; ++d) {
                darken(x, r.Top + d);
                darken(x, r.Bottom - 1 - d);
            }
    }
    for (int k = 1; k < n * n; ++k) {
        const Rect r = geometry_.PixelRect(k);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int d = 0; d < width; ++d) {
                darken(r.Left + d, y);
                darken(r.Right - 1 - d, y);
            }
    }
    shaded_ = true;
    view_.BoardImageChanged();
}

void PictureGame::DrawMovedTile(int from, int to) {
    Bitmap& image = view_.BoardImage();
    // The tile is copied before its old cell is painted empty; the other way round its pixels
    // would be gone.
    image.CopyRect(geometry_.PixelRect(to), image, geometry_.PixelRect(from));
    DrawEmptyTile(from);
}

void PictureGame::DrawEmptyTile(int k) {
    const Rect r = geometry_.PixelRect(k);
    view_.BoardImage().Draw(r.Left, r.Top, EmptyTile(geometry_.Side()));
    view_.BoardImageChanged();
}

void PictureGame::DragTiles(const TileDrag& drag) {
    Bitmap& image = view_.BoardImage();
    // Taken at the first step of a drag only. Later steps copy from it, because the image itself
    // already shows the tiles shifted.
    if (dragFrom_.Empty()) dragFrom_ = image;
    const RunCells& cells = drag.Cells();
    const Rect gap = geometry_.PixelRect(drag.Gap());
    // The gap and the cells the tiles leave show the empty tile, then each tile its shift on.
    const Bitmap& empty = EmptyTile(geometry_.Side());
    image.Draw(gap.Left, gap.Top, empty);
    for (int k = 0; k < cells.count; ++k) {
        const Rect r = geometry_.PixelRect(cells[k]);
        image.Draw(r.Left, r.Top, empty);
    }
    const int scale = geometry_.PixelScale();
    // The drag counts in logical pixels: a shift of 30 is 60 device pixels at scale 2.
    const int dx = drag.ShiftX() * scale;
    const int dy = drag.ShiftY() * scale;
    // A loop of its own after all the empty tiles are drawn: in a single loop the next cell's
    // empty tile could cover a tile already shifted into it.
    for (int k = 0; k < cells.count; ++k) {
        const Rect r = geometry_.PixelRect(cells[k]);
        image.CopyRect({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}, dragFrom_, r);
    }
    view_.BoardImageChanged();
}

void PictureGame::DragDone(const TileDrag& drag) {
    // No copy was taken, so the drag drew nothing that has to be put back.
    if (dragFrom_.Empty()) return;
    // Back as the drag found it: the gap and the tiles' cells.
    Bitmap& image = view_.BoardImage();
    const RunCells& cells = drag.Cells();
    const Rect gap = geometry_.PixelRect(drag.Gap());
    image.CopyRect(gap, dragFrom_, gap);
    for (int k = 0; k < cells.count; ++k) {
        const Rect r = geometry_.PixelRect(cells[k]);
        image.CopyRect(r, dragFrom_, r);
    }
    // Emptied so that the next drag takes a new copy of the board.
    dragFrom_ = Bitmap{};
    view_.BoardImageChanged();
}

void PictureGame::ShufflePicture() {
    const auto row = PictureShuffleRow(geometry_.Side());
    // Without a shuffle row for this side the picture stays in order.
    if (!row) return;
    play_.ShuffleBoard(SlidingBoard(geometry_.Side()), *row, 0, kPictureShufflePauseMs);
}

void PictureGame::NewGame() {
    if (Decide(State(), PlayCommand::NewGame) != PlayAnswer::Run) return;
    RefreshBoardPicture([this] { ShufflePicture(); });
}

void PictureGame::ResumePicture(PlaySnapshot snapshot, std::function<void()> resumed) {
    if (Decide(State(), PlayCommand::Change) != PlayAnswer::Run) return;
    // The picture is loaded and shaded first, because LayOutTiles cuts the saved position's tiles
    // out of it.
    RefreshBoardPicture([this, snapshot = std::move(snapshot), resumed = std::move(resumed)] {
        // If the snapshot cannot be resumed, the picture stays whole and resumed is not called.
        if (!play_.Resume(SlidingBoard(geometry_.Side()), snapshot)) return;
        LayOutTiles();
        if (resumed) resumed();
    });
}

void PictureGame::EndGame() {
    play_.Stop();
}

void PictureGame::TileMoved(const SlideMove& move) {
    DrawMovedTile(move.from, move.to);
}

void PictureGame::ShowSolved() {
    // Loading the picture anew removes the tile edges and fills the empty cell.
    LoadBoardPicture();
}

void PictureGame::RepaintNow() {
    view_.RepaintNow();
}

void PictureGame::PlayStateChanged(PlayState state) {
    StateChanged(state);
}

void PictureGame::ScoreChanged() {
    ScoreChangedNow();
}

ResultLevel PictureGame::ResultsLevel() const {
    return {ResultLevel::Kind::Picture, settings_.PictureSize};
}
