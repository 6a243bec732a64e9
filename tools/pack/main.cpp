// klockownia-pack: makes, lists and checks picture packs for the game's Obrazy folder.
#include <QFile>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "images/Cp1250.h"
#include "images/VfsPAK.h"
#include "photos/PhotoCut.h"
#include "tools/pack/PackMaker.h"

namespace {

constexpr const char* kUsage =
    "usage: klockownia-pack make [--force] [--prefix P] -o OUT.svz PICTURE1 ... PICTURE6\n"
    "       klockownia-pack list PACK.svz\n"
    "       klockownia-pack check PACK.svz\n"
    "       klockownia-pack --help\n";

constexpr const char* kHelp =
    "Makes picture packs for Klockownia: put the .svz file into the folder Obrazy beside\n"
    "the game and it becomes one more picture set.\n"
    "\n"
    "  make   cuts the middle square of each of the six pictures (PNG, JPEG, ...), scales it\n"
    "         to 420x420 and to the 105x105 miniature, draws the choice picture and writes\n"
    "         the pack. The prefix (default: none) starts every picture's name inside the\n"
    "         pack. An existing OUT is replaced only with --force.\n"
    "  list   shows the names and sizes of a pack's entries.\n"
    "  check  tells whether every picture the game asks for is there and decodes at the\n"
    "         size the game shows; exit status 1 if not.\n";

// JPEG quality handed to MakeEntries; no command-line option changes it.
constexpr int kQuality = 90;

// Wrong arguments end with status 2, so a script can tell them from a failed make, list or check,
// which ends with 1.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Settles everything the arguments alone can decide before it opens a picture, and writes only
// after the whole pack is built in memory. Exceptions pass through to main, which prints them and
// returns 1.
int Make(const std::vector<std::string>& args) {
    bool force = false;
    std::string prefix;
    std::string out;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--force" || a == "-f") {
            force = true;
        } else if (a == "--prefix" || a == "-p") {
            // Steps on to the option's value. With -p as the last of 3 arguments, i goes from 2 to
            // 3, equals the size, and usage is shown instead of reading past the end. The value is
            // taken as it stands, even if it begins with a dash.
            if (++i == args.size()) return Usage();
            prefix = args[i];
        } else if (a.rfind("--prefix=", 0) == 0) {
            // 9 is the length of "--prefix=", and of "--output=" below; an empty rest is accepted
            // here and gives no prefix.
            prefix = a.substr(9);
        } else if (a == "-o" || a == "--output") {
            if (++i == args.size()) return Usage();
            out = args[i];
        } else if (a.rfind("--output=", 0) == 0) {
            out = a.substr(9);
        } else if (a == "--") {
            // Everything after "--" is a picture, so file names beginning with a dash can be
            // given; the + 1 skips the "--" itself.
            inputs.insert(inputs.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "klockownia-pack: unknown option %s\n", a.c_str());
            return Usage();
        } else {
            // A lone "-" also lands here and is taken as a file name.
            inputs.push_back(a);
        }
    }
    if (out.empty()) {
        std::fputs("klockownia-pack: no output file (-o OUT.svz)\n", stderr);
        return Usage();
    }
    if (inputs.size() != 6) {
        std::fprintf(stderr, "klockownia-pack: a pack holds six pictures, %zu given\n",
                     inputs.size());
        return Usage();
    }
    const std::string rawPrefix = pack::PrefixFromUtf8(prefix);
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as an existing file too.
    // If the status can't be read, ec takes the error and the run goes on. Asking now spares the
    // work on the pictures; WriteFileAtomically still gets force for the moment of writing.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(out, ec))) {
        std::fprintf(stderr, "klockownia-pack: %s already exists (--force replaces it)\n",
                     out.c_str());
        return 1;
    }
    // Only the last part of the path counts. The length is tested first because size() - 4 would
    // wrap around for a shorter name; "ab.svz" has 6 bytes, so the last 4 start at 2. A different
    // ending only warns.
    const std::string name = std::filesystem::path(out).filename().string();
    if (name.size() < 4 || !SameTextCp1250(name.substr(name.size() - 4), ".svz"))
        std::fprintf(
            stderr,
            "klockownia-pack: warning: the game only finds packs whose names end in .svz\n");

    photos::LimitPictureReaders();
    std::vector<QImage> pictures;
    // The order on the command line is the order MakeEntries receives.
    for (const std::string& input : inputs) pictures.push_back(photos::ReadPicture(input));
    const auto entries = pack::MakeEntries(rawPrefix, pictures, kQuality);
    pack::WriteFileAtomically(out, pack::BuildPak(entries), force);
    return 0;
}

// A damaged entry doesn't stop the listing: the rest is still shown, and the status becomes 1.
int List(const std::string& path) {
    TVfsPAK pak;
    if (!pak.Open(path, PakMode::ReadOnlyDenyWrite)) {
        std::fprintf(stderr, "klockownia-pack: %s is not a pack (it does not start with PACK)\n",
                     path.c_str());
        return 1;
    }
    int status = 0;
    // The sizes as the directory declares them: nothing is read to tell them.
    for (std::size_t i = 0; i < pak.EntryNames().size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string name = Cp1250ToUtf8(pak.EntryNames()[i]);
        if (pak.EntryReadable(index)) {
            // The size is padded to 10 columns, as wide as "   damaged" below, so the names line
            // up.
            std::printf("%10d  %s\n", pak.EntrySize(index), name.c_str());
        } else {
            std::printf("   damaged  %s\n", name.c_str());
            status = 1;
        }
    }
    return status;
}

int Check(const std::string& path) {
    const pack::CheckReport report = pack::CheckPack(path);
    // The quotes make an empty prefix visible.
    std::printf("prefix: \"%s\"\n", Cp1250ToUtf8(report.prefix).c_str());
    for (const std::string& p : report.problems) std::printf("problem: %s\n", p.c_str());
    std::printf("%s\n",
                report.problems.empty() ? "ok" : "the game cannot show every picture of this pack");
    return report.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    // Help that was asked for goes to standard output with status 0, unlike Usage.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    try {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args[0] == "make") return Make(rest);
        // A wrong number of paths matches no command and falls through to the usage text at the
        // end.
        if (args[0] == "list" && rest.size() == 1) return List(rest[0]);
        if (args[0] == "check" && rest.size() == 1) return Check(rest[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "klockownia-pack: %s\n", pack::InEnglish(e).c_str());
        return 1;
    }
    return Usage();
}
