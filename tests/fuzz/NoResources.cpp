// The fuzz targets decode from memory only; no assets are embedded in them.
#include "images/ResourceStore.h"

std::span<const EmbeddedResource> BuiltinResources() {
    return {};
}
