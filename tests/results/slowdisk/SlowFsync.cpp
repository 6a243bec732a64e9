// A slow disk for the tests, preloaded into a process of its own: every fsync takes 300 ms
// before it does its work.
#include <dlfcn.h>
#include <time.h>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    const timespec pause{0, 300'000'000};
    ::nanosleep(&pause, nullptr);
    return real(fd);
}
