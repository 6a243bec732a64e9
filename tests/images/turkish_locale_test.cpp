#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

#include "images/ResourceStore.h"
#include "tests/images/PakSamples.h"

namespace {

// Switches the C library to tr_TR.UTF-8 for the test's lifetime, building the locale into a
// temporary folder when the system has none (only its sources are needed).
class TurkishLocale {
public:
    TurkishLocale() {
        if (std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr) return;
        const std::string made = (dir_ / "tr_TR.UTF-8").string();
        const std::string command = "localedef -i tr_TR -f UTF-8 '" + made + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", dir_.Path().c_str(), 1);
            std::setlocale(LC_ALL, "tr_TR.UTF-8");
        }
    }
    ~TurkishLocale() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    // The C library really maps case the Turkish way: "i" does not become "I".
    static bool Active() { return std::toupper('i') != 'I'; }

private:
    samples::TempDir dir_;
};

}  // namespace

TEST(TurkishLocaleTest, BuiltinNamesAreFoundInAnyCase) {
    TurkishLocale turkish;
    ASSERT_TRUE(TurkishLocale::Active())
        << "tr_TR.UTF-8 is neither installed nor buildable with localedef (package locales)";
    const ResourceStore& store = ResourceStore::Builtin();
    struct Case {
        ResourceType type;
        const char* name;
    };
    // As the game asks for them; every one has an "i" that a Turkish capital would miss.
    for (const Case& c :
         {Case{ResourceType::RCData, "TloSwiat"}, Case{ResourceType::RCData, "tloAnimals"},
          Case{ResourceType::RCData, "TloInfo"}, Case{ResourceType::RCData, "IkonaAplikacji"},
          Case{ResourceType::Wave, "Plim"}, Case{ResourceType::Wave, "Final"},
          Case{ResourceType::RCData, "ikona"}})
        EXPECT_TRUE(store.Find(c.type, c.name).has_value()) << c.name;
    EXPECT_TRUE(SameResourceName("tloswiat", "TLOSWIAT"));
    // Only ASCII letters match across case; other bytes must be equal.
    EXPECT_FALSE(SameResourceName("TLO\xC4\xB0", "TLO\xC4\xB1"));
    EXPECT_FALSE(SameResourceName("Plim", "Plum"));
    EXPECT_FALSE(SameResourceName("Plim", "Plim "));
}
