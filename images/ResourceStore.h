#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class Bitmap;

// Pictures decoded ahead of their first load (JpegPrefetch), asked before a picture is decoded.
class DecodedPictures {
public:
    virtual ~DecodedPictures() = default;
    // Hands over the picture name once; false when it was not asked for or is taken already.
    virtual bool Take(std::string_view name, Bitmap& bitmap) = 0;
    // What waits for the window to be on the screen may start now.
    virtual void StartLater() = 0;
};

enum class ResourceType { RCData, Wave, StringTable };

// One asset compiled into the executable. Names are kept in capitals.
struct EmbeddedResource {
    ResourceType type;
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};

// Defined by the generated resources library: every asset made at build time.
std::span<const EmbeddedResource> BuiltinResources();

// The built-in assets lie in the executable's read-only data and are read once at start; this
// hands their pages back to the system's file cache, from where a later read maps them again.
void ReleaseBuiltinResourcePages();

// Whether two asset names are the same but for the letter case of ASCII letters.
bool SameResourceName(std::string_view a, std::string_view b);

// Looks up assets by type and name without regard to letter case.
class ResourceStore {
public:
    explicit ResourceStore(std::span<const EmbeddedResource> resources);
    // The store over the assets compiled into the executable.
    static const ResourceStore& Builtin();

    std::optional<std::span<const std::uint8_t>> Find(ResourceType type,
                                                      std::string_view name) const;

    // Pictures decoded ahead of their first load; they must outlive their use.
    void AttachPrefetch(DecodedPictures* prefetch) { prefetch_ = prefetch; }
    DecodedPictures* Prefetch() const { return prefetch_; }

private:
    std::vector<EmbeddedResource> resources_;
    DecodedPictures* prefetch_ = nullptr;
};
