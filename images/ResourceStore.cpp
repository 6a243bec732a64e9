#include "images/ResourceStore.h"

#include <cctype>

namespace {
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

ResourceStore::ResourceStore(std::span<const EmbeddedResource> resources)
    : resources_(resources.begin(), resources.end()) {}

const ResourceStore& ResourceStore::Builtin() {
    static const ResourceStore store(BuiltinResources());
    return store;
}

std::optional<std::span<const std::uint8_t>> ResourceStore::Find(ResourceType type,
                                                                 std::string_view name) const {
    for (const EmbeddedResource& r : resources_) {
        if (r.type == type && SameNameIgnoringCase(r.name, name))
            return std::span<const std::uint8_t>(r.data, r.size);
    }
    return std::nullopt;
}
