#pragma once
// Decodes the pictures of the first frame on a thread of its own while the window system starts
// up; LoadJpegResource then takes each of them once instead of decoding it again.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "images/Bitmap.h"
#include "images/ResourceStore.h"

class JpegPrefetch final : public DecodedPictures {
public:
    // Starts decoding the raw-data resources names of store, in this order; then those of
    // later, once StartLater() is called or one of them is taken. Work on the second core slows
    // the first one here, so what the window needs only for painting waits until it is mapped.
    JpegPrefetch(const ResourceStore& store, std::vector<std::string> names,
                 std::vector<std::string> later = {});
    ~JpegPrefetch();  // skips what has not begun, waits for the rest
    JpegPrefetch(const JpegPrefetch&) = delete;
    JpegPrefetch& operator=(const JpegPrefetch&) = delete;

    // Hands over the picture name (any letter case) once, waiting for it if need be, or throws
    // what decoding it threw. False for a name not asked for or already taken.
    bool Take(std::string_view name, Bitmap& bitmap) override;
    void StartLater() override;
    // Asks for picture to instead of from (any letter case), as long as its decoding has not
    // begun: the screen's scale is known only once the window system is up. False when it has.
    bool Rename(std::string_view from, std::string to);

private:
    struct Entry {
        std::string name;
        Bitmap bitmap;
        std::exception_ptr error;
        bool taken = false;
    };
    void DecodeAll(const ResourceStore& store);

    std::vector<Entry> entries_;
    std::mutex mutex_;
    std::condition_variable decodedOne_;
    std::size_t decoded_ = 0;  // entries_[0, decoded_) are done
    std::size_t started_ = 0;  // entries_[0, started_) have begun; names after them may change
    std::size_t first_ = 0;    // entries_[first_, end) wait for laterStarted_
    bool laterStarted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
