/*
 * Builds small RIFF files byte by byte and hands them to ParseWave, intact or damaged in one spot.
 * Make() turns a Spec into a file, the test may then bend bytes or cut the end off, and a table
 * states which files must parse. A second test parses the game's own sounds from the built-in
 * resources.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "images/ResourceStore.h"
#include "toolkit/WaveFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters, so a tag must have that many; "fmt " needs its space.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The defaults describe an 8-bit mono file that parses, so a case names just the fields in which
// it differs. Designated initialisers must follow the order of declaration here.
struct Spec {
    std::uint16_t format = 1, channels = 1, bits = 8;
    std::uint32_t rate = 11025;
    std::uint32_t dataBytes = 100;
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    bool extraChunk = false;  // an odd-sized chunk, padded, before the data
    bool dataFirst = false;   // the samples before their format
};

// A file as a recorder writes it; the RIFF length always matches the bytes written.
Bytes Make(const Spec& s) {
    const std::uint16_t align = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Bytes fmt;
    PutTag(fmt, "fmt ");
    // The bytes that follow in this chunk: 2 + 2 + 4 + 4 + 2 + 2.
    Put32(fmt, 16);
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    Bytes data;
    PutTag(data, "data");
    Put32(data, s.dataBytes);
    // Counting up makes positions recognisable: byte 1 holds 1, which the test uses to see that
    // the samples start in the right place.
    for (std::uint32_t i = 0; i < s.dataBytes; ++i) data.push_back(static_cast<std::uint8_t>(i));
    Bytes body;
    PutTag(body, s.wave);
    if (s.extraChunk) {
        PutTag(body, "LIST");
        // The length says 3 but four bytes follow, since RIFF pads chunks to an even size; a
        // parser that skips just 3 lands on the pad.
        Put32(body, 3);
        body.insert(body.end(), {1, 2, 3, 0});
    }
    const Bytes& first = s.dataFirst ? data : fmt;
    const Bytes& second = s.dataFirst ? fmt : data;
    body.insert(body.end(), first.begin(), first.end());
    body.insert(body.end(), second.begin(), second.end());
    Bytes file;
    PutTag(file, s.riff);
    // Leaves out the tag and this field itself: by default 4 + 24 + 108 = 136 in a file of 144
    // bytes.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WaveFileTest, AcceptsTheGameFormatsAndRejectsWhatItCannotTrust) {
    struct Case {
        const char* what;
        Bytes file;
        bool ok;
        int bits = 0;
        std::size_t frames = 0;
    };
    auto edited = [](Bytes b, auto edit) {
        edit(b);
        return b;
    };
    const Bytes good8 = Make({});
    const std::size_t dataLength = good8.size() - 100 - 4;  // where the data length field sits
    // In good8 the data length sits at 144 - 100 - 4 = 40. Setting byte 41 to 0x10 raises it from
    // 100 to 4196, and four 0xFF bytes make it so large that a 32-bit sum of offset and length
    // would wrap. Byte 5 raises the RIFF length from 136 to 16520. Seven bytes of 16-bit samples
    // hold 3 whole frames.
    const Case cases[] = {
        {"8-bit mono", good8, true, 8, 100},
        {"16-bit mono", Make({.bits = 16, .dataBytes = 64}), true, 16, 32},
        {"a padded chunk before the data", Make({.extraChunk = true}), true, 8, 100},
        {"16-bit with an odd byte: whole frames only", Make({.bits = 16, .dataBytes = 7}), true, 16,
         3},
        {"truncated in the samples", edited(good8, [](Bytes& b) { b.resize(b.size() - 10); }),
         false},
        {"truncated in the header", Bytes(good8.begin(), good8.begin() + 20), false},
        {"empty", Bytes{}, false},
        {"wrong RIFF tag", Make({.riff = "RIFX"}), false},
        {"wrong form type", Make({.wave = "AVI "}), false},
        {"data length past the end", edited(good8, [&](Bytes& b) { b[dataLength + 1] = 0x10; }),
         false},
        {"data length near 4 GiB",
         edited(good8, [&](Bytes& b) { std::memset(&b[dataLength], 0xFF, 4); }), false},
        {"RIFF length past the end", edited(good8, [](Bytes& b) { b[5] = 0x40; }), false},
        {"compressed", Make({.format = 2}), false},
        {"stereo", Make({.channels = 2}), false},
        {"24-bit", Make({.bits = 24}), false},
        {"no sample rate", Make({.rate = 0}), false},
        {"samples before their format", Make({.dataFirst = true}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sound = ParseWave(c.file);
        ASSERT_EQ(sound.has_value(), c.ok);
        if (!sound) continue;
        EXPECT_EQ(sound->sampleRate, 11025);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->bitsPerSample, c.bits);
        EXPECT_EQ(sound->FrameCount(), c.frames);
        // The samples are the file's own bytes, right after the data chunk's header.
        ASSERT_GE(sound->samples.data(), c.file.data());
        // The samples are a view into the file's buffer, so those bytes must outlive the parsed
        // sound.
        EXPECT_LE(sound->samples.data() + sound->samples.size(), c.file.data() + c.file.size());
        EXPECT_EQ(sound->samples[1], 1);
    }
}

TEST(WaveFileTest, TheGameSoundsAreInAFormatThePlayerTakes) {
    struct Case {
        const char* name;
        int bits;
    };
    for (const Case& c : {Case{"Plim", 8}, Case{"Plum", 16}, Case{"Final", 8}}) {
        SCOPED_TRACE(c.name);
        const auto data = ResourceStore::Builtin().Find(ResourceType::Wave, c.name);
        ASSERT_TRUE(data.has_value());
        const auto sound = ParseWave(*data);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->bitsPerSample, c.bits);
        EXPECT_EQ(sound->sampleRate, 11025);
        EXPECT_GT(sound->FrameCount(), 0u);
    }
}

}  // namespace
