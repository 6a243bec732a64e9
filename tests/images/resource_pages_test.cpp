/*
 * Releases the memory pages of the built-in resources and checks that the bytes and a decoded
 * picture are the same afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "images/Jpeg.h"
#include "images/ResourceStore.h"

TEST(ReleaseBuiltinResourcePages, EveryAssetReadsBackUnchanged) {
    // Real copies, since keeping the resource pointers would compare the memory with itself.
    std::vector<std::vector<std::uint8_t>> before;
    for (const EmbeddedResource& r : BuiltinResources())
        before.emplace_back(r.data, r.data + r.size);
    Bitmap p1;
    LoadJpegResource(ResourceStore::Builtin(), "p1", p1);

    ReleaseBuiltinResourcePages();
    ReleaseBuiltinResourcePages();  // twice is harmless

    std::size_t i = 0;
    for (const EmbeddedResource& r : BuiltinResources()) {
        EXPECT_EQ(std::vector<std::uint8_t>(r.data, r.data + r.size), before[i]) << r.name;
        ++i;
    }
    Bitmap again;
    LoadJpegResource(ResourceStore::Builtin(), "p1", again);
    EXPECT_EQ(again, p1);
}
