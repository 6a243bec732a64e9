/*
 * Checks the player's choices, holds them in a sorted map, turns them into lines of text and back,
 * and loads and saves that text through the KeptFile helpers. Set is the one way into the map, for
 * callers and Parse alike, so whatever Format writes Parse takes back. LoadChoices finds the real
 * place behind any links, reads and parses, and renames the file aside when either fails.
 * SaveChoices finds the place again and replaces the file whole.
 */
#include "keep/KeptChoices.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "keep/KeptFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "klockownia-settings 1";
// A few dozen short lines; anything far larger is not ours.
constexpr std::size_t kMostBytes = 64 * 1024;
constexpr std::size_t kMostKeys = 256;
constexpr std::size_t kLongestKey = 64;
constexpr std::size_t kLongestValue = 4096;

// Neither '=' nor a line break may be in a key, so the first '=' of a line surely ends it when
// Parse splits there.
bool GoodKey(std::string_view key) {
    return !key.empty() && key.size() <= kLongestKey &&
           std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                      c == '_';
           });
}

// An '=' is allowed here, and so is an empty value: "a.b=c=d" reads back as key "a.b" with value
// "c=d".
bool GoodValue(std::string_view value) {
    return value.size() <= kLongestValue && value.find_first_of("\n\r", 0) == std::string::npos &&
           value.find('\0') == std::string::npos;
}

}  // namespace

bool KeptChoices::Set(std::string_view key, std::string_view value) {
    if (!GoodKey(key) || !GoodValue(value)) return false;
    const auto at = values_.find(key);
    if (at != values_.end()) {
        at->second = value;
        return true;
    }
    // Checked only for a new key: with 256 held, the 257th is refused but a held one can still
    // change.
    if (values_.size() >= kMostKeys) return false;
    values_.emplace(key, value);
    return true;
}

void KeptChoices::SetNumber(std::string_view key, long long value) {
    Set(key, std::to_string(value));
}

void KeptChoices::SetFlag(std::string_view key, bool value) {
    Set(key, value ? "1" : "0");
}

void KeptChoices::Remove(std::string_view key) {
    // Erasing by a string_view needs C++23; finding by one works through the map's less<>, and
    // erase then takes the iterator.
    if (const auto at = values_.find(key); at != values_.end()) values_.erase(at);
}

std::optional<std::string> KeptChoices::Text(std::string_view key) const {
    const auto at = values_.find(key);
    if (at == values_.end()) return std::nullopt;
    return at->second;
}

std::optional<long long> KeptChoices::Number(std::string_view key, long long least,
                                             long long most) const {
    const auto at = values_.find(key);
    if (at == values_.end()) return std::nullopt;
    const std::string& text = at->second;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is refused by where it
    // ended; an empty or overflowing value is refused by its error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::optional<bool> KeptChoices::Flag(std::string_view key) const {
    const auto value = Number(key, 0, 1);
    if (!value) return std::nullopt;
    return *value == 1;
}

std::string KeptChoices::Format() const {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values_) text += key + '=' + value + '\n';
    return text;
}

std::optional<KeptChoices> KeptChoices::Parse(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    text.remove_prefix(kHeader.size());
    // "klockownia-settings 12" also begins with the header; only the newline right after it tells
    // version 1.
    if (text.empty() || text.front() != '\n') return std::nullopt;
    text.remove_prefix(1);
    KeptChoices choices;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Every line ends in a newline: one without was cut short.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        // Set would overwrite a key seen before, so a repeated one is looked for first and refuses
        // the whole text.
        if (choices.Text(key) || !choices.Set(key, line.substr(equals + 1))) return std::nullopt;
    }
    return choices;
}

fs::path ChoicesPath(const char* xdgConfigHome, const char* home) {
    return KeptFilePath(xdgConfigHome, home, ".config", "settings");
}

fs::path DefaultChoicesPath() {
    return ChoicesPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

LoadedChoices LoadChoices(const fs::path& file, std::time_t now) {
    LoadedChoices out;
    if (file.empty()) return out;
    const KeptPlace place = FindKeptPlace(file);
    if (place.notAFile) return out;  // a link to a device: left alone, and nothing kept
    const FileText read = ReadKeptFile(place.real, kMostBytes);
    if (read.status == FileText::Status::Missing) return out;
    if (read.status == FileText::Status::Read) {
        if (auto parsed = KeptChoices::Parse(read.text)) {
            out.choices = std::move(*parsed);
            return out;
        }
    }
    // Reached when the file was not read or its text was refused. Moving it away keeps the next
    // save from replacing it. If only the folder's flush fails, both error and setAsideAs are
    // filled.
    out.error = SetAside(place.real, now, out.setAsideAs);
    return out;
}

std::error_code SaveChoices(const fs::path& file, const KeptChoices& choices) {
    if (file.empty()) return {};
    const KeptPlace place = FindKeptPlace(file);
    if (place.notAFile) return std::make_error_code(std::errc::not_supported);
    // Folders are made only for the plain path; where a link leads, the folder must already exist
    // or the write fails.
    if (!place.linked) {
        if (const std::error_code error = MakeKeptFolders(place.real.parent_path())) return error;
    }
    return ReplaceAtomically(place.real, choices.Format());
}
