#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/Jpeg.h"
#include "images/JpegPrefetch.h"
#include "tests/images/JpegSamples.h"

namespace {

// The reference each prefetched picture is compared with, decoded on the spot.
Bitmap Decoded(const ResourceStore& store, const char* name) {
    Bitmap b;
    DecodeJpegResource(store, name, b);
    return b;
}

}  // namespace

TEST(JpegPrefetch, HandsOverEachPictureOnceAsDecodingWouldMakeIt) {
    const ResourceStore& store = ResourceStore::Builtin();
    JpegPrefetch prefetch(store, {"Tlo", "p1", "Pusty"});
    Bitmap b;
    EXPECT_FALSE(prefetch.Take("p2", b));  // not asked for: nothing waits, nothing changes
    EXPECT_TRUE(b.Empty());
    // Out of order and in another letter case.
    ASSERT_TRUE(prefetch.Take("PUSTY", b));
    EXPECT_EQ(b, Decoded(store, "Pusty"));
    ASSERT_TRUE(prefetch.Take("tlo", b));
    EXPECT_EQ(b, Decoded(store, "Tlo"));
    EXPECT_FALSE(prefetch.Take("tlo", b));
    // "p1" is never taken: the prefetch still ends cleanly.
}

TEST(JpegPrefetch, PicturesHeldBackComeWhenStartedOrWantedAndNeverBlockTheEnd) {
    const ResourceStore& store = ResourceStore::Builtin();
    Bitmap b;
    {
        JpegPrefetch prefetch(store, {"p1m"}, {"Pusty", "p1"});
        ASSERT_TRUE(prefetch.Take("p1m", b));
        // Taken before anyone starts the held-back group: it starts then, in its order.
        ASSERT_TRUE(prefetch.Take("p1", b));
        EXPECT_EQ(b, Decoded(store, "p1"));
        ASSERT_TRUE(prefetch.Take("Pusty", b));
        EXPECT_EQ(b, Decoded(store, "Pusty"));
    }
    {
        JpegPrefetch prefetch(store, {}, {"Pusty"});
        prefetch.StartLater();
        ASSERT_TRUE(prefetch.Take("pusty", b));
        EXPECT_EQ(b, Decoded(store, "Pusty"));
    }
    // Never started, never taken: the end does not wait for it.
    JpegPrefetch idle(store, {"p1m"}, {"Tlo"});
}

TEST(JpegPrefetch, LoadsTakeFromTheStoresPrefetchAndFallBackToDecoding) {
    // A store of its own, because attaching a prefetch changes the store and Builtin() is shared
    // with other tests.
    ResourceStore store(BuiltinResources());
    JpegPrefetch prefetch(store, {"p1m"});
    // The store is given an address, so the prefetch has to live as long as loads go through it.
    store.AttachPrefetch(&prefetch);
    Bitmap first, second;
    LoadJpegResource(store, "p1m", first);
    LoadJpegResource(store, "p1m", second);  // taken already: decoded again
    EXPECT_EQ(first, Decoded(store, "p1m"));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(prefetch.Take("p1m", first));
}

TEST(JpegPrefetch, ErrorsReachTheLoadThatTakesThePicture) {
    // A JPEG start marker followed directly by the end marker, with no picture between them.
    const std::uint8_t bytes[] = {0xFF, 0xD8, 0xFF, 0xD9};
    const EmbeddedResource broken{ResourceType::RCData, "BROKEN", bytes, sizeof bytes};
    ResourceStore store({&broken, 1});
    JpegPrefetch prefetch(store, {"broken", "missing"});
    store.AttachPrefetch(&prefetch);
    // Filled beforehand so that a failed load that clears or resizes its target would be noticed.
    Bitmap b(3, 3);
    const Bitmap before = b;
    for (const char* name : {"broken", "missing"}) {
        std::string direct, prefetched;
        try {
            Bitmap scratch;
            DecodeJpegResource(store, name, scratch);
        } catch (const std::exception& e) {
            direct = e.what();
        }
        try {
            LoadJpegResource(store, name, b);
        } catch (const std::exception& e) {
            prefetched = e.what();
        }
        // Without this, two loads that both succeeded would leave equal empty messages and pass.
        EXPECT_FALSE(direct.empty()) << name;
        EXPECT_EQ(prefetched, direct) << name;
        EXPECT_EQ(b, before) << name;
    }
    // The loop compared only texts; the exception's own type must reach the caller too.
    EXPECT_THROW(LoadJpegResource(store, "missing", b), ResourceNotFound);
}

// The scale of the screen is known only once the window system is up: a picture not yet begun
// is asked for under its new name; one begun keeps its own.
TEST(JpegPrefetch, APictureNotYetBegunMayBeAskedForUnderAnotherName) {
    const ResourceStore& store = ResourceStore::Builtin();
    Bitmap b;
    JpegPrefetch prefetch(store, {"p1m"}, {"Pusty", "p1"});
    ASSERT_TRUE(prefetch.Take("p1m", b));
    EXPECT_FALSE(prefetch.Rename("P1M", "p2m"));  // decoded and taken
    EXPECT_TRUE(prefetch.Rename("PUSTY", "p2"));  // held back until started
    EXPECT_FALSE(prefetch.Rename("tlo", "p3"));   // never asked for
    prefetch.StartLater();
    EXPECT_FALSE(prefetch.Take("Pusty", b));
    ASSERT_TRUE(prefetch.Take("p2", b));
    EXPECT_EQ(b, Decoded(store, "p2"));
    ASSERT_TRUE(prefetch.Take("p1", b));
    EXPECT_FALSE(prefetch.Rename("p1", "p4"));  // begun by now
}
