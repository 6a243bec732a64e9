#include "results/ResultsStore.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file holds fourteen short lines; anything far larger is not ours.
constexpr std::size_t kMostBytes = 64 * 1024;

FileText ReadText(const fs::path& file) {
    return ReadKeptFile(file, kMostBytes);
}

// Whether the text is usable; fills state when it is.
bool Understood(const FileText& read, ResultsState& state) {
    switch (read.status) {
        case FileText::Status::Missing:
            return true;
        case FileText::Status::Unreadable:
        case FileText::Status::NotAFile:
            return false;
        case FileText::Status::Read:
            break;
    }
    ParsedResults parsed = ParseResults(read.text);
    switch (parsed.status) {
        case ParsedResults::Status::Ok:
            state.results = parsed.results;
            return true;
        case ParsedResults::Status::Newer:
            state.unkept = ResultsState::Unkept::LaterVersion;
            return true;
        case ParsedResults::Status::Damaged:
            return false;
    }
    return false;
}

// What a lock that was not had means for the player.
void NotLocked(ResultsState& state, std::error_code error) {
    if (error == std::errc::resource_unavailable_try_again) {
        if (state.unkept == ResultsState::Unkept::No) state.unkept = ResultsState::Unkept::Busy;
    } else {
        state.error = error;
    }
}

}  // namespace

fs::path ResultsPath(const char* xdgDataHome, const char* home) {
    return KeptFilePath(xdgDataHome, home, fs::path(".local") / "share", "results");
}

fs::path DefaultResultsPath() {
    return ResultsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

ResultsStore::ResultsStore(fs::path file, std::function<std::time_t()> now,
                           std::chrono::milliseconds patience)
    : file_(std::move(file)), now_(std::move(now)), patience_(patience) {
    if (!now_) now_ = [] { return std::time(nullptr); };
}

std::optional<KeptPlace> ResultsStore::Find(ResultsState& state) const {
    if (file_.empty()) {
        state.unkept = ResultsState::Unkept::NoHome;
        return std::nullopt;
    }
    KeptPlace place = FindKeptPlace(file_);
    if (place.notAFile) {
        state.unkept = ResultsState::Unkept::NotAFile;
        return std::nullopt;
    }
    return place;
}

ResultsState ResultsStore::Load(std::stop_token stop) const {
    ResultsState state;
    const std::optional<KeptPlace> place = Find(state);
    if (!place || Understood(ReadText(place->real), state)) return state;
    FileLock lock;
    if (const std::error_code error = lock.Take(place->real, stop, patience_)) {
        NotLocked(state, error);
        return state;
    }
    ReadLocked(*place, state);
    return state;
}

void ResultsStore::ReadLocked(const KeptPlace& place, ResultsState& state) const {
    // Another game may have set it aside, or replaced it, before the lock came.
    const FileText read = ReadText(place.real);
    if (Understood(read, state)) return;
    state.results = {};
    // Swapped for a device since the link was followed: that is not ours to move.
    if (place.linked && read.status == FileText::Status::NotAFile) {
        state.unkept = ResultsState::Unkept::NotAFile;
        return;
    }
    state.error = SetAside(place.real, now_(), state.setAsideAs);
}

RecordedGame ResultsStore::Record(const FinishedGame& game, std::stop_token stop) const {
    RecordedGame out;
    ResultsState& state = out.state;
    const std::optional<KeptPlace> place = Find(state);
    FileLock lock;
    if (place) {
        std::error_code error;
        if (!place->linked) error = MakeKeptFolders(FolderOf(place->real));
        if (!error) error = lock.Take(place->real, stop, patience_);
        if (error) {
            // What is there, untouched: only the lock's holder sets a file aside.
            Understood(ReadText(place->real), state);
            NotLocked(state, error);
        } else {
            ReadLocked(*place, state);
        }
    }
    // A later version's results are unknown here: no game is counted against them.
    if (state.unkept == ResultsState::Unkept::LaterVersion) return out;
    out.bests = state.results.Add(game);
    if (!state.CannotKeep())
        state.error = ReplaceAtomically(place->real, FormatResults(state.results));
    return out;
}
