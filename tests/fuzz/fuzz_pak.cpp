// Any bytes as an archive: open it both ways and extract every entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "images/VfsPAK.h"
#include "tests/fuzz/FuzzScratch.h"

// Each mode gets its own pass over one scratch file and a new TVfsPAK; a false Open or a PakError
// is an accepted outcome, while a broken count or size limit aborts, which libFuzzer reports as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzz::Scratch() / "archive.svz").string();
    for (PakMode mode : {PakMode::ReadOnlyDenyWrite, PakMode::ReadWriteDenyWrite}) {
        // Written again for each mode, so both passes start from the same bytes.
        fuzz::WriteFile(path, data, size);
        TVfsPAK pak;
        try {
            if (!pak.Open(path, mode)) continue;
        } catch (const PakError&) {
            continue;
        }
        // A negative count is taken as 0 and must come with no names; cast directly, -1 would
        // become a huge size_t.
        if (pak.EntryNames().size() != static_cast<std::size_t>(std::max(0, pak.EntryCount())) ||
            pak.EntryCount() > kPakMostEntries)
            std::abort();
        for (std::size_t i = 0; i < pak.EntryNames().size(); ++i) {
            try {
                const auto entry = pak.ExtractEntry(static_cast<int>(i));
                // Never more than the file holds, nor than any pack's picture.
                if (entry.size() > size || entry.size() > std::size_t{kPakMostEntryBytes})
                    std::abort();
            } catch (const PakError&) {
            }
            // A separate try, so an entry refused by index is still requested by name.
            try {
                pak.Extract(pak.EntryNames()[i]);
            } catch (const PakError&) {
            }
        }
    }
    return 0;
}
