#include "picture/PictureSource.h"

#include "images/Jpeg.h"

#include <stdexcept>
#include <utility>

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

int PhotoSets::Add(Set set) {
    sets_.push_back(std::move(set));
    return Count() - 1;
}

const PhotoPicture& PhotoPictureSet::Picture(int number) const {
    const auto& pictures = photos_.At(index_).pictures;
    if (number < 1 || number > static_cast<int>(pictures.size()))
        throw std::out_of_range("There is no picture " + std::to_string(number) + " in this set");
    return pictures[static_cast<std::size_t>(number - 1)];
}

void PhotoPictureSet::LoadPicture(int number, Bitmap& board, Bitmap& miniature) {
    const PhotoPicture& picture = Picture(number);
    Bitmap mini = picture.miniature;
    board = picture.board;
    miniature = std::move(mini);
}

void PhotoPictureSet::LoadBoardPicture(int number, Bitmap& board) { board = Picture(number).board; }

void PhotoPictureSet::LoadChoicePicture(Bitmap& choice) { choice = photos_.At(index_).choice; }

int PhotoPictureSet::PictureCount() const {
    return static_cast<int>(photos_.At(index_).pictures.size());
}
