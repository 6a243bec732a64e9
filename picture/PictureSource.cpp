/*
 * Supplies the pictures of a set at a requested pixel scale, from art resources, picture packs or
 * the player's photos. Board pictures from packs and photos can take two steps: a preparation
 * whose work decodes or cuts on the worker, then an adopt that stores the result in a one-picture
 * keep, so the load that follows only copies. The same load also works unprepared, making the
 * picture on the spot when the keep holds another. A kept picture is matched by its pack or set,
 * number and scale, so a change of scale makes it anew.
 */
#include "picture/PictureSource.h"

#include "images/Art.h"
#include "picture/PictureBoard.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

std::string BuiltinPictureName(int set, int number) {
    // Appended rather than "p" + ...: GCC 12 at -O3 warns falsely on the operator+ form.
    std::string name = "p";
    // Numbers run on across the sets: with six to a set, picture 3 of set 2 is (2 - 1) * 6 + 3 =
    // 9, so "p9".
    name += std::to_string((set - 1) * kPicturesPerSet + number);
    return name;
}

void BuiltinPictureSet::LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) {
    // The miniature waits in a local until the board has loaded too; a throw from either load
    // leaves the caller's miniature as it was.
    Bitmap mini;
    LoadArtResource(store_, BuiltinPictureName(set_, number) + "m", scale, mini);
    LoadArtResource(store_, BuiltinPictureName(set_, number), scale, board);
    miniature = std::move(mini);
}

void BuiltinPictureSet::LoadBoardPicture(int number, int scale, Bitmap& board) {
    LoadArtResource(store_, BuiltinPictureName(set_, number), scale, board);
}

void BuiltinPictureSet::LoadChoicePicture(int scale, Bitmap& choice) {
    // Sets count from 1 and the names from 0. The checked at() throws for a set that has no choice
    // picture here.
    LoadArtResource(store_, kChoicePictures.at(static_cast<std::size_t>(set_ - 1)), scale, choice);
}

namespace {

constexpr int kMiniatureSide = 105;

// The board and the choice panel show only the top-left corner of a larger pack picture, so only
// that corner is kept, with the one pixel past it the filter reads at 2x: a picture at the
// decoder's limits, kept or scaled whole, would take 64 MB more at 1x and 256 MB more at 2x.
void ScaleShownCorner(Bitmap& bitmap, int width, int height, int scale) {
    const int margin = scale == 1 ? 0 : 1;
    // A smaller picture keeps its own size. For a 420 pixel place at scale 2, a 1000 x 300 picture
    // is cut to 421 x 300 before it is scaled.
    const int w = std::min(bitmap.Width(), width + margin);
    const int h = std::min(bitmap.Height(), height + margin);
    if (w < bitmap.Width() || h < bitmap.Height()) {
        Bitmap corner(w, h);
        corner.CopyRect(Rect{0, 0, w, h}, bitmap, Rect{0, 0, w, h});
        bitmap = std::move(corner);
    }
    if (scale != 1) ScaleSmoothly(bitmap, scale);
}

// Pack pictures are 1x JPEGs of any size: resampled, so a HiDPI board shows no doubled pixels.
void MakePackPicture(const PackPictureBytes& read, int scale, Bitmap& board, Bitmap& miniature) {
    // Decoded into locals and moved out at the end, so a broken board or miniature image changes
    // neither of the caller's bitmaps.
    Bitmap b, m;
    PicturePacks::DecodePackImage(read.board, b);
    PicturePacks::DecodePackImage(read.miniature, m);
    ScaleShownCorner(b, PictureBoard::kImageSide, PictureBoard::kImageSide, scale);
    // The miniature is stretched whole into its place: made at the place's device pixels.
    const int mini = kMiniatureSide * scale;
    // At scale 2 this gives 105 * 2 = 210 pixels a side; at scale 1 the miniature keeps the size
    // it had in the pack.
    if (scale != 1 && !m.Empty()) m = ResizeSmooth(m, mini, mini);
    m.SetScale(scale);
    b.SetScale(scale);
    board = std::move(b);
    miniature = std::move(m);
}

void MakeChoicePicture(const PackEntryBytes& read, int scale, Bitmap& choice) {
    Bitmap c;
    PicturePacks::DecodePackImage(read, c);
    ScaleShownCorner(c, kChoiceWidth, kChoiceHeight, scale);
    c.SetScale(scale);
    choice = std::move(c);
}

// make, on the worker, draws a board picture and its miniature into bitmaps of its own; keep,
// on the game's thread, takes them, or the error make threw is thrown there instead.
PicturePreparation MadeOnTheWorker(std::function<void(Bitmap&, Bitmap&)> make,
                                   std::function<void(Bitmap, Bitmap)> keep) {
    struct Made {
        Bitmap board;
        Bitmap miniature;
        std::exception_ptr error;
    };
    // Both lambdas hold the same Made, which therefore lives until the later of them is gone. The
    // worker writes it and adopt reads it, so adopt must not run before work has finished.
    auto made = std::make_shared<Made>();
    PicturePreparation preparation;
    preparation.work = [make = std::move(make), made](std::stop_token) {
        try {
            make(made->board, made->miniature);
        } catch (...) {
            // Carried over to adopt, since an exception leaving the work would surface on the
            // worker instead of in the game's thread.
            made->error = std::current_exception();
        }
    };
    preparation.adopt = [keep = std::move(keep), made] {
        // Comes before keep, so a half-made pair never replaces the picture kept so far.
        if (made->error) std::rethrow_exception(made->error);
        keep(std::move(made->board), std::move(made->miniature));
    };
    return preparation;
}

}  // namespace

bool PackPictureSet::Kept(int number, int scale) const {
    const KeptPackPicture::Picture& kept = kept_->picture;
    return kept.pack == packIndex_ && kept.number == number && kept.scale == scale;
}

// The pack is read here, on the calling thread, so a read error is thrown from this call, while a
// decoding error waits for adopt.
std::optional<PicturePreparation> PackPictureSet::Prepare(int number, int scale) {
    if (Kept(number, scale)) return std::nullopt;
    // Shared, so that the worker frees the bytes once they are decoded.
    auto read = std::make_shared<PackPictureBytes>(packs_.ReadPackPicture(packIndex_, number));
    return MadeOnTheWorker(
        [read, scale](Bitmap& board, Bitmap& miniature) {
            // Moving the bytes out means this work can run only once.
            const PackPictureBytes bytes = std::move(*read);
            MakePackPicture(bytes, scale, board, miniature);
        },
        [kept = kept_, pack = packIndex_, number, scale](Bitmap board, Bitmap miniature) {
            // The lambda holds the shared keep and plain values, not this, so it stays valid even
            // if the set object is destroyed first. Key and bitmaps are replaced together and
            // always match.
            kept->picture = {pack, number, scale, std::move(board), std::move(miniature)};
        });
}

void PackPictureSet::LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) {
    if (!Kept(number, scale)) {
        // Made aside, so a failed read or decode leaves the previously kept picture usable.
        KeptPackPicture::Picture made{packIndex_, number, scale, {}, {}};
        MakePackPicture(packs_.ReadPackPicture(packIndex_, number), scale, made.board,
                        made.miniature);
        kept_->picture = std::move(made);
    }
    // Copied rather than moved out, because the keep must serve later loads as well.
    Bitmap mini = kept_->picture.miniature;
    board = kept_->picture.board;
    miniature = std::move(mini);
}

void PackPictureSet::LoadBoardPicture(int number, int scale, Bitmap& board) {
    // Needed only to call LoadPicture, which keeps the pair; a later load of both then decodes
    // nothing.
    Bitmap miniature;
    LoadPicture(number, scale, board, miniature);
}

// No number in the key: a pack has a single choice picture.
bool PackPictureSet::ChoiceKept(int scale) const {
    return kept_->choice.pack == packIndex_ && kept_->choice.scale == scale;
}

std::optional<PicturePreparation> PackPictureSet::PrepareChoice(int scale) {
    if (ChoiceKept(scale)) return std::nullopt;
    auto read = std::make_shared<PackEntryBytes>(packs_.ReadPackChoicePicture(packIndex_));
    return MadeOnTheWorker(
        [read, scale](Bitmap& choice, Bitmap&) {
            const PackEntryBytes bytes = std::move(*read);
            MakeChoicePicture(bytes, scale, choice);
        },
        [kept = kept_, pack = packIndex_, scale](Bitmap choice, Bitmap) {
            kept->choice = {pack, scale, std::move(choice)};
        });
}

void PackPictureSet::LoadChoicePicture(int scale, Bitmap& choice) {
    if (!ChoiceKept(scale)) {
        Bitmap made;
        MakeChoicePicture(packs_.ReadPackChoicePicture(packIndex_), scale, made);
        kept_->choice = {packIndex_, scale, std::move(made)};
    }
    choice = kept_->choice.bitmap;
}

int PhotoSets::Add(Set set) {
    sets_.push_back(std::move(set));
    return Count() - 1;
}

void PhotoSets::AddPicture(int index, PhotoPicture picture) {
    auto& pictures = sets_.at(static_cast<std::size_t>(index)).pictures;
    // Checked before the insertion, so a seventh photo throws and leaves the set unchanged.
    if (pictures.size() >= static_cast<std::size_t>(kPicturesPerSet))
        throw std::out_of_range("A photo set holds six pictures");
    pictures.push_back(std::move(picture));
}

const PhotoPicture& PhotoSets::Picture(int index, int number) const {
    const auto& pictures = At(index).pictures;
    // Numbers count from 1 and depend on how far the set has grown: with three photos, 4 throws,
    // as 0 does. Testing first also keeps 0 from wrapping to a huge index below.
    if (number < 1 || number > static_cast<int>(pictures.size()))
        throw PictureMissing(PlayerText(
            "Pictures", QT_TRANSLATE_NOOP("Pictures", "W tym zestawie nie ma obrazka nr %1."),
            {PlayerText::Verbatim(std::to_string(number))}));
    return pictures[static_cast<std::size_t>(number - 1)];
}

void PhotoSets::Cut(int index, int number, int scale, Bitmap& board, Bitmap& miniature) {
    const PhotoPicture& picture = Picture(index, number);
    if (kept_.index != index || kept_.number != number || kept_.scale != scale) {
        // The cutter is needed only for a picture not kept; one already kept is served without it.
        if (!cut_) throw std::logic_error("No reader for the player's photos");
        // Cut into a fresh record, so a cutter that throws leaves kept_ intact.
        Kept cut{index, number, scale, {}, {}};
        cut_(picture.file, scale, cut.board, cut.miniature);
        cut.board.SetScale(scale);
        cut.miniature.SetScale(scale);
        kept_ = std::move(cut);
    }
    Bitmap mini = kept_.miniature;
    board = kept_.board;
    miniature = std::move(mini);
}

std::optional<PicturePreparation> PhotoSets::PrepareCut(int index, int number, int scale) {
    const PhotoPicture& picture = Picture(index, number);
    if (kept_.index == index && kept_.number == number && kept_.scale == scale) return std::nullopt;
    if (!cut_) throw std::logic_error("No reader for the player's photos");
    return MadeOnTheWorker(
        [cut = cut_, file = picture.file, scale](Bitmap& board, Bitmap& miniature) {
            cut(file, scale, board, miniature);
        },
        [this, index, number, scale](Bitmap board, Bitmap miniature) {
            board.SetScale(scale);
            miniature.SetScale(scale);
            kept_ = Kept{index, number, scale, std::move(board), std::move(miniature)};
        });
}

void PhotoSets::ChoicePicture(int index, int scale, Bitmap& choice) const {
    Bitmap out(kChoiceWidth * scale, kChoiceHeight * scale);
    out.SetScale(scale);
    const auto& pictures = At(index).pictures;
    const int side = kThumbSide * scale;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        const Bitmap& thumbnail = pictures[k].thumbnail;
        // A thumbnail of another size, such as one made for a different scale, is resampled to its
        // place; a matching one is drawn as it is.
        const bool fits = thumbnail.Width() == side && thumbnail.Height() == side;
        out.Draw(ThumbLeft(n) * scale, ThumbTop(n) * scale,
                 fits ? thumbnail : ResizeSmooth(thumbnail, side, side));
    }
    choice = std::move(out);
}

std::optional<PicturePreparation> PhotoPictureSet::Prepare(int number, int scale) {
    return photos_.PrepareCut(index_, number, scale);
}

void PhotoPictureSet::LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) {
    photos_.Cut(index_, number, scale, board, miniature);
}

void PhotoPictureSet::LoadBoardPicture(int number, int scale, Bitmap& board) {
    Bitmap miniature;
    photos_.Cut(index_, number, scale, board, miniature);
}

void PhotoPictureSet::LoadChoicePicture(int scale, Bitmap& choice) {
    photos_.ChoicePicture(index_, scale, choice);
}

int PhotoPictureSet::PictureCount() const {
    // Read afresh at each call, so the count follows photos added since the set was listed.
    return static_cast<int>(photos_.At(index_).pictures.size());
}
