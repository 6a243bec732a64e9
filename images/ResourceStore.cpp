#include "images/ResourceStore.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

// Not toupper: under a Turkish locale "i" has no capital in one byte, and the decoding thread
// looks names up while QApplication sets the locale.
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool SameResourceName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

ResourceStore::ResourceStore(std::span<const EmbeddedResource> resources)
    : resources_(resources.begin(), resources.end()) {}

const ResourceStore& ResourceStore::Builtin() {
    static const ResourceStore store(BuiltinResources());
    return store;
}

std::optional<std::span<const std::uint8_t>> ResourceStore::Find(ResourceType type,
                                                                 std::string_view name) const {
    for (const EmbeddedResource& r : resources_) {
        if (r.type == type && SameResourceName(r.name, name))
            return std::span<const std::uint8_t>(r.data, r.size);
    }
    return std::nullopt;
}

void ReleaseBuiltinResourcePages() {
    const auto resources = BuiltinResources();
    if (resources.empty()) return;
    std::uintptr_t first = UINTPTR_MAX, last = 0;
    for (const EmbeddedResource& r : resources) {
        const auto start = reinterpret_cast<std::uintptr_t>(r.data);
        first = std::min(first, start);
        last = std::max(last, start + r.size);
    }
    // Whole pages inside the assets only; what shares a page with other data stays.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    first = (first + page - 1) / page * page;
    last = last / page * page;
    if (last <= first) return;
    // The mapping is of the executable file and never written: dropped pages read back unchanged.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
