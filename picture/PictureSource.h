#pragma once
// Where the pictures of a set come from: the game's own resources (sets 1..3), a picture pack
// (sets 4 and up) or the player's own photos (the sets after the packs). Each picture is a
// 420 x 420 board picture and its 105 x 105 miniature; each set has a 186 x 279 choice picture
// of its six thumbnails. Every load takes a pixel scale: at 2 each comes at twice those sizes,
// from the 2x art or, for pictures from outside, scaled smoothly or cut from the file.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "board/PlayerText.h"
#include "board/SharedConstants.h"
#include "gamedata/SavedGame.h"
#include "images/Bitmap.h"
#include "images/ResourceStore.h"
#include "images/UPaker.h"

// "p" + (set - 1) * 6 + number: the board picture of a built-in set; its miniature adds "m".
std::string BuiltinPictureName(int set, int number);

// The pictures the start-up shows first, in the order it loads them: decoded ahead of time
// while the window system starts.
inline const std::array<std::string, 4>& StartupPictures() {
    static const std::array<std::string, 4> names{
        std::string(kChoicePictures[0]), std::string(kEmptyTilePicture),
        BuiltinPictureName(1, 1) + "m", BuiltinPictureName(1, 1)};
    return names;
}

// A picture or a set the game was asked for that is not there, told in the player's language.
class PictureMissing : public std::out_of_range, public TellsPlayer {
public:
    explicit PictureMissing(PlayerText text)
        : std::out_of_range(text.Untranslated()), TellsPlayer(std::move(text)) {}
};

// The slow part of a load, for the worker: work owns whatever it touches; adopt, run on the
// game's thread once work is done, keeps what it made (or throws what stopped it), so that the
// load that follows is quick.
struct PicturePreparation {
    std::function<void(std::stop_token)> work;
    std::function<void()> adopt;
};

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // What LoadPicture of number at scale would decode, as work for the worker; nothing when it
    // is quick (the game's own pictures, or one kept).
    virtual std::optional<PicturePreparation> Prepare(int /*number*/, int /*scale*/) {
        return std::nullopt;
    }
    // The same for LoadChoicePicture at scale.
    virtual std::optional<PicturePreparation> PrepareChoice(int /*scale*/) { return std::nullopt; }
    // Picture number 1..6 and its miniature. A failure throws and leaves both as they were.
    virtual void LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) = 0;
    // The board picture alone, whole.
    virtual void LoadBoardPicture(int number, int scale, Bitmap& board) = 0;
    // The set's choice picture. A failure throws and leaves choice as it was.
    virtual void LoadChoicePicture(int scale, Bitmap& choice) = 0;
    // Pictures 1..PictureCount are there; the places after them on the choice picture are empty.
    virtual int PictureCount() const { return kPicturesPerSet; }
};

class BuiltinPictureSet final : public PictureSource {
public:
    BuiltinPictureSet(const ResourceStore& store, int set) : store_(store), set_(set) {}
    void LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, int scale, Bitmap& board) override;
    void LoadChoicePicture(int scale, Bitmap& choice) override;

private:
    const ResourceStore& store_;
    int set_;
};

// The pack picture last decoded, kept so that the load after its preparation, the finale and a
// redraw decode nothing again, and the choice picture likewise. One for all the packs found in
// one listing.
struct KeptPackPicture {
    struct Picture {
        int pack = -1;
        int number = 0;
        int scale = 0;
        Bitmap board;
        Bitmap miniature;
    } picture;
    // The choice picture last decoded.
    struct Choice {
        int pack = -1;
        int scale = 0;
        Bitmap bitmap;
    } choice;
};

// A pack's pictures: the entries are read on the game's thread (the pack's reader is the game's,
// and each entry is bounded before it is read), decoded and resampled on the worker.
class PackPictureSet final : public PictureSource {
public:
    PackPictureSet(PicturePacks& packs, int packIndex, std::shared_ptr<KeptPackPicture> kept)
        : packs_(packs), packIndex_(packIndex), kept_(std::move(kept)) {}
    std::optional<PicturePreparation> Prepare(int number, int scale) override;
    std::optional<PicturePreparation> PrepareChoice(int scale) override;
    void LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, int scale, Bitmap& board) override;
    void LoadChoicePicture(int scale, Bitmap& choice) override;

private:
    bool Kept(int number, int scale) const;
    bool ChoiceKept(int scale) const;

    PicturePacks& packs_;
    int packIndex_;
    std::shared_ptr<KeptPackPicture> kept_;
};

// Cuts one of the player's photos from its file when it is chosen: its board picture and its
// miniature, at scale times their logical sizes. Throws, leaving both as they were, when the
// file is gone or broken by then. The application hands in the reader (photos/, over Qt).
using PhotoCutter =
    std::function<void(const std::string& file, int scale, Bitmap& board, Bitmap& miniature)>;

// One of the player's photos: only its file and its thumbnail are kept.
struct PhotoPicture {
    std::string file;
    Bitmap thumbnail;  // kThumbSide square, or a multiple of it made for a HiDPI screen
    // Its absolute path, size and time as read, so the next run finds it again unchanged.
    PictureOrigin origin = {};
};

// The photos the player opened during this run, six to a set; only the path and stamp of the one
// on the board are kept between runs. A set grows as its photos are read. The one picture on the
// board is cut from its file when chosen and kept until another is, so the finale shows it without
// reading it again.
class PhotoSets {
public:
    struct Set {
        std::vector<PhotoPicture> pictures;  // 1..6
    };
    void CutWith(PhotoCutter cut) { cut_ = std::move(cut); }
    // The new set's index (0-based).
    int Add(Set set);
    // A photo after the others of set index, which has fewer than six.
    void AddPicture(int index, PhotoPicture picture);
    int Count() const { return static_cast<int>(sets_.size()); }
    // Throws std::out_of_range for an index that is not there.
    const Set& At(int index) const { return sets_.at(static_cast<std::size_t>(index)); }
    // Picture number 1..6 of set index, cut (or the one kept); throws as the cutter does.
    void Cut(int index, int number, int scale, Bitmap& board, Bitmap& miniature);
    // The cut as work for the worker, kept once adopted; nothing when it is kept already.
    std::optional<PicturePreparation> PrepareCut(int index, int number, int scale);
    // The choice picture: the thumbnails on black, in the built-in sets' places, at scale.
    void ChoicePicture(int index, int scale, Bitmap& choice) const;

private:
    const PhotoPicture& Picture(int index, int number) const;

    std::vector<Set> sets_;
    PhotoCutter cut_;
    struct Kept {
        int index = -1;
        int number = 0;
        int scale = 0;
        Bitmap board;
        Bitmap miniature;
    } kept_;
};

class PhotoPictureSet final : public PictureSource {
public:
    PhotoPictureSet(PhotoSets& photos, int index) : photos_(photos), index_(index) {}
    std::optional<PicturePreparation> Prepare(int number, int scale) override;
    void LoadPicture(int number, int scale, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, int scale, Bitmap& board) override;
    void LoadChoicePicture(int scale, Bitmap& choice) override;
    int PictureCount() const override;

private:
    PhotoSets& photos_;
    int index_;
};
