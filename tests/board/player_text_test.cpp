#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "board/PlayerText.h"

// A translation may put the arguments in another order; a verbatim argument (a file's name) is
// never looked up.
TEST(PlayerText, FillsArgumentsByNumberInTheTranslation) {
    const PlayerText text("Packs", "W paczce %2 brakuje obrazka %1.",
                          {PlayerText::Verbatim("%2.jpg"), PlayerText::Verbatim("a.svz")});
    EXPECT_EQ(text.Untranslated(), "W paczce a.svz brakuje obrazka %2.jpg.");
    std::vector<std::string> looked;
    const auto english = [&](const char* scope, const char* marked) {
        looked.push_back(std::string(scope) + ":" + marked);
        return std::string("The picture %1 is missing from the pack %2 (100%).");
    };
    EXPECT_EQ(text.Render(english), "The picture %2.jpg is missing from the pack a.svz (100%).");
    EXPECT_EQ(looked, std::vector<std::string>{"Packs:W paczce %2 brakuje obrazka %1."});
}

// The reasons a player meets (a full or read-only disk, a file cut short) are the game's own
// words; any other keeps the system's number and words inside them.
TEST(PlayerText, SystemReasonsAreTheGamesOwnWords) {
    for (int error : {0, ENOSPC, EROFS, EACCES, ENOENT, EIO, ENOTDIR, EWOULDBLOCK}) {
        const PlayerText reason = SystemReason(error);
        EXPECT_STREQ(reason.Scope(), "SystemError") << error;
        EXPECT_EQ(std::string(reason.Text()).find('%'), std::string::npos) << error;
    }
    EXPECT_EQ(SystemReason(ENOSPC).Untranslated(), "na dysku zabrakło miejsca");
    EXPECT_EQ(SystemReason(EXDEV).Untranslated(),
              "błąd systemu nr " + std::to_string(EXDEV) + " (" + std::strerror(EXDEV) + ")");
}
