#pragma once
// The player's last choices and options, kept from one run to the next in
// $XDG_CONFIG_HOME/klockownia/settings: a first line "klockownia-settings 1", then one
// "key=value" a line. Keys are lower-case words with dots ("picture.set", "options.numbers"),
// values any text of one line. A key this version does not know is kept as it is, so an
// option of a later version survives a run of this one.
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The keys the game keeps; each owner reads and writes only its own.
namespace choice {
inline constexpr std::string_view kMode = "mode";  // "picture" or "classic"
inline constexpr std::string_view kPictureSide = "picture.side";
inline constexpr std::string_view kPictureSet = "picture.set";   // 1-based, built-in sets first
inline constexpr std::string_view kPicture = "picture.picture";  // 1-based in its set
// The chosen picture's pack file name with size and mtime, or photo path: how the set is found
// again when packs or photos differ at the next start.
inline constexpr std::string_view kPictureFrom = "picture.from";
inline constexpr std::string_view kClassicLevel = "classic.level";
inline constexpr std::string_view kNumbers = "options.numbers";  // the tile-numbers aid
}  // namespace choice

class KeptChoices {
public:
    // A key is a word of a-z, 0-9, '.', '-' and '_'; a value one line. Anything else is refused
    // (false), so that what is written always reads back the same.
    bool Set(std::string_view key, std::string_view value);
    void SetNumber(std::string_view key, long long value);
    void SetFlag(std::string_view key, bool value);
    void Remove(std::string_view key);

    std::optional<std::string> Text(std::string_view key) const;
    // The number, when the value is one within [least, most].
    std::optional<long long> Number(std::string_view key, long long least, long long most) const;
    // "1" or "0".
    std::optional<bool> Flag(std::string_view key) const;

    std::string Format() const;
    // nullopt when the text is not a settings file of this version.
    static std::optional<KeptChoices> Parse(std::string_view text);

    friend bool operator==(const KeptChoices&, const KeptChoices&) = default;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// $XDG_CONFIG_HOME/klockownia/settings, or HOME/.config/klockownia/settings; empty when neither
// gives a place.
std::filesystem::path ChoicesPath(const char* xdgConfigHome, const char* home);
std::filesystem::path DefaultChoicesPath();

struct LoadedChoices {
    KeptChoices choices;
    // The file could not be read or was not ours: renamed to this, and the choices start afresh.
    std::filesystem::path setAsideAs;
    std::error_code error;  // setting it aside failed
};

// A missing file (or no place for one) is no choices; writes only to set a bad file aside.
LoadedChoices LoadChoices(const std::filesystem::path& file, std::time_t now);
// The file replaced whole, its folders made; nothing is written when file is empty.
std::error_code SaveChoices(const std::filesystem::path& file, const KeptChoices& choices);
