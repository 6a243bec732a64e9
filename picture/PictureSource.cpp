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
    packs_.LoadPackPicture(packIndex_, number, board, miniature);
}

void PackPictureSet::LoadBoardPicture(int number, Bitmap& board) {
    Bitmap miniature;
    packs_.LoadPackPicture(packIndex_, number, board, miniature);
}

void PackPictureSet::LoadChoicePicture(Bitmap& choice) {
    packs_.LoadPackChoicePicture(packIndex_, choice);
}

int PhotoSets::Add(Set set) {
    sets_.push_back(std::move(set));
    return Count() - 1;
}

void PhotoSets::AddPicture(int index, PhotoPicture picture) {
    auto& pictures = sets_.at(static_cast<std::size_t>(index)).pictures;
    if (pictures.size() >= static_cast<std::size_t>(kPicturesPerSet))
        throw std::out_of_range("A photo set holds six pictures");
    pictures.push_back(std::move(picture));
}

const PhotoPicture& PhotoSets::Picture(int index, int number) const {
    const auto& pictures = At(index).pictures;
    if (number < 1 || number > static_cast<int>(pictures.size()))
        throw std::out_of_range("There is no picture " + std::to_string(number) + " in this set");
    return pictures[static_cast<std::size_t>(number - 1)];
}

void PhotoSets::Cut(int index, int number, Bitmap& board, Bitmap& miniature) {
    const PhotoPicture& picture = Picture(index, number);
    if (kept_.index != index || kept_.number != number) {
        if (!cut_) throw std::logic_error("No reader for the player's photos");
        Kept cut{index, number, {}, {}};
        cut_(picture.file, cut.board, cut.miniature);
        kept_ = std::move(cut);
    }
    Bitmap mini = kept_.miniature;
    board = kept_.board;
    miniature = std::move(mini);
}

void PhotoSets::ChoicePicture(int index, Bitmap& choice) const {
    Bitmap out(kChoiceWidth, kChoiceHeight);
    const auto& pictures = At(index).pictures;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const int n = static_cast<int>(k) + 1;
        out.Draw(ThumbLeft(n), ThumbTop(n), pictures[k].thumbnail);
    }
    choice = std::move(out);
}

void PhotoPictureSet::LoadPicture(int number, Bitmap& board, Bitmap& miniature) {
    photos_.Cut(index_, number, board, miniature);
}

void PhotoPictureSet::LoadBoardPicture(int number, Bitmap& board) {
    Bitmap miniature;
    photos_.Cut(index_, number, board, miniature);
}

void PhotoPictureSet::LoadChoicePicture(Bitmap& choice) { photos_.ChoicePicture(index_, choice); }

int PhotoPictureSet::PictureCount() const {
    return static_cast<int>(photos_.At(index_).pictures.size());
}
