/*
 * Checks on a fake platform, with a scripted random source and an event log, which comment each
 * draw gives and under which name a sound plays.
 */
#include <gtest/gtest.h>

#include "gamedata/Feedback.h"
#include "support/FakePlatform.h"

TEST(Feedback, PickCommentReseedsThenDrawsOneOf26) {
    FakePlatform fake;
    // One entry a call: 0 and 25 are both ends of the 26, 2 lies between.
    fake.random.script = {0, 25, 2};
    EXPECT_EQ(PickComment(fake.random), "Nieźle Ci idzie");
    EXPECT_EQ(PickComment(fake.random), "Niesamowite");
    EXPECT_EQ(PickComment(fake.random), "Jeszcze tylko 28 ruchów");
    EXPECT_EQ(fake.log.events, (std::vector<std::string>{"randomize", "random:26", "randomize",
                                                         "random:26", "randomize", "random:26"}));
    EXPECT_EQ(kComments[16],
              "?????????"
              "!");
}

TEST(Feedback, ResourceSoundsPlayByName) {
    FakePlatform fake;
    PlayResourceSound(fake.sound, kSoundPlum);
    PlayResourceSound(fake.sound, kSoundFinal);
    EXPECT_EQ(fake.log.events, (std::vector<std::string>{"sound:Plum", "sound:Final"}));
}
