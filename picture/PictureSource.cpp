#include "picture/PictureSource.h"

#include "images/Jpeg.h"

std::string BuiltinPictureName(int set, int number) {
    // Appended rather than "p" + ...: GCC 12 at -O3 warns falsely on the operator+ form.
    std::string name = "p";
    name += std::to_string((set - 1) * kPicturesPerSet + number);
    return name;
}

void BuiltinPictureSet::LoadPicture(int number, Bitmap& board, Bitmap& miniature) {
    Bitmap mini;
    LoadJpegResource(store_, BuiltinPictureName(set_, number) + "m", mini);
    LoadJpegResource(store_, BuiltinPictureName(set_, number), board);
    miniature = std::move(mini);
}

void BuiltinPictureSet::LoadBoardPicture(int number, Bitmap& board) {
    LoadJpegResource(store_, BuiltinPictureName(set_, number), board);
}

void BuiltinPictureSet::LoadChoicePicture(Bitmap& choice) {
    LoadJpegResource(store_, kChoicePictures.at(static_cast<std::size_t>(set_ - 1)), choice);
}

void PackPictureSet::LoadPicture(int number, Bitmap& board, Bitmap& miniature) {
    packs_.LoadPackPicture(settings_, packIndex_, number, board, miniature);
}

void PackPictureSet::LoadBoardPicture(int number, Bitmap& board) {
    Bitmap miniature;
    packs_.LoadPackPicture(settings_, packIndex_, number, board, miniature);
}

void PackPictureSet::LoadChoicePicture(Bitmap& choice) {
    packs_.LoadPackChoicePicture(settings_, packIndex_, choice);
}

std::unique_ptr<PictureSource> PictureSetSource(const ResourceStore& store, PicturePacks& packs,
                                                const GameSettings& settings, int set) {
    if (set > kBuiltinSets) return std::make_unique<PackPictureSet>(packs, settings, set - kBuiltinSets - 1);
    return std::make_unique<BuiltinPictureSet>(store, set);
}
