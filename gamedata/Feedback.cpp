/*
 * Stateless helpers that answer play through the platform interfaces passed in: status texts,
 * sounds and random comments.
 */
#include "gamedata/Feedback.h"

std::string PickComment(RandomSource& random) {
    random.Randomize();
    // Random(26) draws 0 to 25, so the index stays inside kComments.
    int index = random.Random(static_cast<int>(kComments.size()));
    return std::string(kComments[static_cast<std::size_t>(index)]);
}

void Say(const Platform& platform, std::string_view text) {
    platform.status.SetText(platform.texts.Translate(kFeedbackScope, text));
}

void PlayResourceSound(SoundPlayer& sound, std::string_view name) {
    sound.Play(name);
}

void PlayMoveSound(SoundPlayer& sound, bool gameInProgress) {
    if (gameInProgress) PlayResourceSound(sound, kSoundPlum);
}
