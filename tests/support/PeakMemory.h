#pragma once
// How far a piece of work raises the process's memory high-water mark, measured in a fresh run
// of the test program: a fork would share what the tests did before it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace samples {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakUnderSanitizer = true;  // its shadow memory inflates every figure
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeakUnderSanitizer = true;
#else
inline constexpr bool kPeakUnderSanitizer = false;
#endif
#else
inline constexpr bool kPeakUnderSanitizer = false;
#endif

inline std::int64_t HighWaterMarkKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}

inline constexpr char kPeakArgumentVariable[] = "KLK_PEAK_ARGUMENT";
inline constexpr char kPeakOutputVariable[] = "KLK_PEAK_OUTPUT";

// Runs the disabled test childTest ("Suite.DISABLED_Name") alone in a fresh process, with
// argument in KLK_PEAK_ARGUMENT; the child reports through ReportPeak. What it reported.
inline std::string RunPeakChild(const std::string& childTest, const std::string& argument,
                                const std::string& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kPeakArgumentVariable) + "=" + argument);
    env.push_back(std::string(kPeakOutputVariable) + "=" + output);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", all = "--gtest_also_run_disabled_tests",
                filter = "--gtest_filter=" + childTest;
    char* argv[] = {self.data(), all.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;  // the inner run's own report is of no interest
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self.c_str(), &quiet, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) throw std::runtime_error("cannot start the test program again");
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream in(output);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (report.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured process failed");
    return report;
}

// In the child: runs work and writes how far the high-water mark rose, then what work said.
template <typename Work>
void ReportPeak(Work&& work) {
    const char* argument = std::getenv(kPeakArgumentVariable);
    const char* output = std::getenv(kPeakOutputVariable);
    if (!argument || !output) return;
    const std::int64_t before = HighWaterMarkKb();
    const std::string said = work(std::string(argument));
    std::ofstream(output, std::ios::trunc) << HighWaterMarkKb() - before << ' ' << said;
}

}  // namespace samples
