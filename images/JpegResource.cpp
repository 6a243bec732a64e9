// Apart from the decoder: a program that decodes only its own files (the pack maker) then links
// neither the resource store nor the game's embedded artwork.
#include "images/Jpeg.h"

void LoadJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap) {
    if (DecodedPictures* prefetch = store.Prefetch(); prefetch && prefetch->Take(name, bitmap))
        return;
    DecodeJpegResource(store, name, bitmap);
}

void DecodeJpegResource(const ResourceStore& store, std::string_view name, Bitmap& bitmap) {
    const auto data = store.Find(ResourceType::RCData, name);
    if (!data) throw ResourceNotFound(name);
    try {
        DecodeJpeg(*data, bitmap);
    } catch (const JpegError& e) {
        throw JpegError(std::string(e.what()) + " (" + std::string(name) + ")");
    }
}
