/*
 * Lets one running game at a time own a file, by a lock held beside it. Take comes first: it finds
 * the real path, makes the folders and tries the lock, and leaves the place and claim that later
 * calls use. Load does nothing without ownership, while Write is static and checks no claim, so
 * that is left to its caller.
 */
#include "keep/KeptGameFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace fs = std::filesystem;

fs::path KeptGamePath(const char* xdgStateHome, const char* home) {
    return KeptFilePath(xdgStateHome, home, fs::path(".local") / "state", "game");
}

fs::path DefaultKeptGamePath() {
    return KeptGamePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

KeptGameFile::KeptGameFile(fs::path file, std::function<std::time_t()> now)
    : file_(std::move(file)), now_(std::move(now)) {
    // Calling an empty std::function throws, so the system clock stands in.
    if (!now_) now_ = [] { return std::time(nullptr); };
}

KeptGameFile::Claim KeptGameFile::Take() {
    if (file_.empty()) return claim_ = Claim::NoPlace;
    place_ = FindKeptPlace(file_);
    if (place_.notAFile) return claim_ = Claim::NotAFile;
    if (!place_.linked && MakeKeptFolders(place_.real.parent_path())) return claim_ = Claim::Failed;
    // With no patience, a lock held elsewhere is reported at the first refusal.
    const std::error_code error = lock_.Take(place_.real, {}, std::chrono::milliseconds(0));
    if (error == std::errc::resource_unavailable_try_again) return claim_ = Claim::Taken;
    return claim_ = error ? Claim::Failed : Claim::Owner;
}

KeptGameFile::Loaded KeptGameFile::Load() {
    Loaded out;
    if (!Owned()) return out;
    FileText read = ReadKeptFile(place_.real, kKeptGameMostBytes);
    out.status = read.status;
    out.text = std::move(read.text);
    if (out.status == FileText::Status::Unreadable || out.status == FileText::Status::NotAFile)
        out.setAsideAs = SetAside(out.error);
    return out;
}

fs::path KeptGameFile::SetAside(std::error_code& error) {
    fs::path aside;
    // Without the leading :: the name would find this method, not the free function.
    error = ::SetAside(place_.real, now_(), aside);
    return error ? fs::path() : aside;
}

std::error_code KeptGameFile::Write(const fs::path& real, const std::string& text) {
    if (!text.empty()) return ReplaceAtomically(real, text);
    // A file already gone counts as removed.
    if (::unlink(real.c_str()) != 0 && errno != ENOENT) return {errno, std::generic_category()};
    return {};
}
