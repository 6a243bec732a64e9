#pragma once
// Where the pictures of a set come from: the game's own resources (sets 1..3), a picture pack
// (sets 4 and up) or the player's own photos (the sets after the packs). Each picture is a
// 420 x 420 board picture and its 105 x 105 miniature; each set has a 186 x 279 choice picture
// of its six thumbnails.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameSettings.h"
#include "board/SharedConstants.h"
#include "images/Bitmap.h"
#include "images/ResourceStore.h"
#include "images/UPaker.h"

// "p" + (set - 1) * 6 + number: the board picture of a built-in set; its miniature adds "m".
std::string BuiltinPictureName(int set, int number);

// The pictures the start-up shows first, in the order it loads them: decoded ahead of time
// while the window system starts.
inline const std::array<std::string, 4>& StartupPictures() {
    static const std::array<std::string, 4> names{std::string(kChoicePictures[0]),
                                                  std::string(kEmptyTilePicture),
                                                  BuiltinPictureName(1, 1) + "m",
                                                  BuiltinPictureName(1, 1)};
    return names;
}

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Picture number 1..6 and its miniature. A failure throws and leaves both as they were.
    virtual void LoadPicture(int number, Bitmap& board, Bitmap& miniature) = 0;
    // The board picture alone, whole.
    virtual void LoadBoardPicture(int number, Bitmap& board) = 0;
    // The set's choice picture. A failure throws and leaves choice as it was.
    virtual void LoadChoicePicture(Bitmap& choice) = 0;
    // Pictures 1..PictureCount are there; the places after them on the choice picture are empty.
    virtual int PictureCount() const { return kPicturesPerSet; }
};

class BuiltinPictureSet final : public PictureSource {
public:
    BuiltinPictureSet(const ResourceStore& store, int set) : store_(store), set_(set) {}
    void LoadPicture(int number, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, Bitmap& board) override;
    void LoadChoicePicture(Bitmap& choice) override;

private:
    const ResourceStore& store_;
    int set_;
};

class PackPictureSet final : public PictureSource {
public:
    PackPictureSet(PicturePacks& packs, const GameSettings& settings, int packIndex)
        : packs_(packs), settings_(settings), packIndex_(packIndex) {}
    void LoadPicture(int number, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, Bitmap& board) override;
    void LoadChoicePicture(Bitmap& choice) override;

private:
    PicturePacks& packs_;
    const GameSettings& settings_;
    int packIndex_;
};

// One of the player's own photos, cut already.
struct PhotoPicture {
    Bitmap board;      // 420 x 420
    Bitmap miniature;  // 105 x 105
};

// The photos the player opened during this run, six to a set, each set with its choice
// picture. They are held cut, never the originals, and nothing of them is written anywhere.
class PhotoSets {
public:
    struct Set {
        std::vector<PhotoPicture> pictures;  // 1..6
        Bitmap choice;
    };
    // The new set's index (0-based).
    int Add(Set set);
    int Count() const { return static_cast<int>(sets_.size()); }
    // Throws std::out_of_range for an index that is not there.
    const Set& At(int index) const { return sets_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<Set> sets_;
};

class PhotoPictureSet final : public PictureSource {
public:
    PhotoPictureSet(const PhotoSets& photos, int index) : photos_(photos), index_(index) {}
    void LoadPicture(int number, Bitmap& board, Bitmap& miniature) override;
    void LoadBoardPicture(int number, Bitmap& board) override;
    void LoadChoicePicture(Bitmap& choice) override;
    int PictureCount() const override;

private:
    const PhotoPicture& Picture(int number) const;

    const PhotoSets& photos_;
    int index_;
};
