#include "app/PhotoOpener.h"

#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <queue>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/UPuzzle.h"
#include "board/PlayerText.h"
#include "board/SharedConstants.h"
#include "gamedata/Feedback.h"
#include "photos/PhotoCut.h"
#include "toolkit/ReaderNews.h"
#include "toolkit/TextWrap.h"

namespace {

// A photo that could not be cut when chosen: its text is in the player's language already.
class PhotoCutFailed : public std::runtime_error, public TellsPlayer {
public:
    explicit PhotoCutFailed(const std::string& text)
        : std::runtime_error(text), TellsPlayer(PlayerText::Verbatim(text)) {}
};

// Photos wait for the window's first frame at most this long (a window never painted, say
// minimised at start).
constexpr int kFirstFrameWaitMs = 1000;

// At most this many skipped files are named; a box lists no more lines than it can show.
constexpr std::size_t kListedSkips = 8;
// A file name longer than this keeps its start and its end.
constexpr qsizetype kShownNameChars = 40;

QString ShortName(const std::string& path) {
    std::string_view name = path;
    while (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);
    if (const std::size_t slash = name.find_last_of('/');
        slash != std::string_view::npos && slash + 1 < name.size())
        name.remove_prefix(slash + 1);
    return ShortenWord(photos::ShownName(std::string(name)), kShownNameChars);
}

// Numbers inside names compare by value, as file managers sort: photo2 before photo10.
bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype si = i, sj = j;
            while (i < a.size() && a[i].isDigit()) ++i;
            while (j < b.size() && b[j].isDigit()) ++j;
            QStringView x = QStringView(a).mid(si, i - si), y = QStringView(b).mid(sj, j - sj);
            while (x.size() > 1 && x.front() == u'0') x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0') y = y.mid(1);
            if (x.size() != y.size()) return x.size() < y.size();
            if (const int c = x.compare(y); c != 0) return c < 0;
            continue;
        }
        if (const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded(); x != y) return x < y;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// Names the natural order holds equal (photo01, photo1) still go in one order every time.
bool NameOrder(const QString& a, const QString& b) {
    if (NaturalLess(a, b)) return true;
    return !NaturalLess(b, a) && a < b;
}

std::string Tr(const char* text) {
    return QCoreApplication::translate("PhotoOpener", text).toStdString();
}

std::string Why(photos::PhotoFault fault) {
    switch (fault) {
        case photos::PhotoFault::Unreadable:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "nie można go odczytać"));
        case photos::PhotoFault::NotAPicture:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "to nie jest obrazek"));
        case photos::PhotoFault::Damaged:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "obrazek jest uszkodzony"));
        case photos::PhotoFault::TooLarge:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "obrazek jest za duży"));
        case photos::PhotoFault::Pipe:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "to potok, a nie zwykły plik"));
        case photos::PhotoFault::Device:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "to urządzenie, a nie zwykły plik"));
        case photos::PhotoFault::Socket:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "to gniazdo, a nie zwykły plik"));
        case photos::PhotoFault::Folder:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "to folder, a nie plik"));
        case photos::PhotoFault::Elsewhere:
            return Tr(QT_TRANSLATE_NOOP("PhotoOpener", "rysunek sięga do innych plików"));
    }
    return {};
}

// A copy, whatever the file manager proposes: told the files were moved, it would delete them.
bool TakesAsCopy(QDropEvent& event) {
    if (!(event.possibleActions() & Qt::CopyAction)) return false;
    event.setDropAction(Qt::CopyAction);
    return true;
}

// Whether the status line holds an answer of a board: to a move, a refused tile, a click
// while no game is played, or the finale.
bool HoldsAnswer(const Platform& platform) {
    const std::string shown = platform.status.Text();
    const auto is = [&](std::string_view text) {
        return shown == platform.texts.Translate(kFeedbackScope, text);
    };
    return !shown.empty() &&
           (is(kNotPlayingText) || is(kCannotMoveText) || is(kSolvedText) || is(kUndoneText) ||
            is(kRedoneText) || std::ranges::any_of(kComments, is));
}

// A dropped file's name as its bytes: the URL's escapes undone without decoding, so that a
// name that is no UTF-8 comes through whole.
std::string LocalBytes(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data == nullptr) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(LocalBytes(url));
    return files;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder's entry that a file manager lists among files: no hidden name, no pipe, device or
// socket, a link only to a regular file.
bool ListedFile(int folder, const dirent& entry) {
    if (entry.d_name[0] == '.') return false;
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(folder, entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

std::string Suffix(const char* name) {
    const char* dot = std::strrchr(name, '.');
    std::string suffix = dot == nullptr ? "" : dot + 1;
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

}  // namespace

PhotoOpener::PhotoOpener(TFPuzzle& window, Platform& platform)
    : window_(window),
      platform_(platform),
      slots_(std::max(1u, std::thread::hardware_concurrency())),
      budget_(std::make_shared<photos::ReadBudget>(photos::kPictureMemoryBudget)),
      retry_(platform.scheduler.NewTimer()),
      firstFrame_(platform.scheduler.NewTimer()) {
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
    // The background lies under everything: its first painting is the window's first frame.
    window_.ImTlo->installEventFilter(this);
    window_.Game().CutPhotosWith(
        [budget = budget_](const std::string& file, int scale, Bitmap& board, Bitmap& miniature) {
            CutPhoto(file, scale, board, miniature, *budget);
        });
    // A set waiting to be shown goes on once the game has done what kept it busy: a step of
    // its own, after the one that changed the state.
    window_.OnGameStateChanged = [this] {
        if (toShow_ != 0 && !retry_->Active()) retry_->Start(0, [this] { Resume(); });
    };
}

PhotoOpener::~PhotoOpener() {
    window_.OnGameStateChanged = nullptr;
    jobs_.clear();
}

void PhotoOpener::OpenAtStart(const Paths& paths) {
    Open(paths);
}

void PhotoOpener::Open(const Paths& paths) {
    if (paths.empty()) return;
    if (!painted_ && !firstFrame_->Active())
        firstFrame_->Start(kFirstFrameWaitMs, [this] { BeginReading(); });
    Opening opening;
    opening.id = nextOpening_++;
    opening.paths = paths;
    openings_.push_back(std::move(opening));
    Pump();
}

void PhotoOpener::OpenKept(const PictureOrigin& origin, std::function<void(int)> ready,
                           std::function<void()> gone) {
    Open({origin.name});
    Opening& opening = openings_.back();
    opening.kept = origin;
    opening.take = std::move(ready);
    opening.gone = std::move(gone);
}

void PhotoOpener::BeginReading() {
    painted_ = true;
    Pump();
}

bool PhotoOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.ImTlo && event->type() == QEvent::Paint && !painted_) {
        // A step of its own: it runs once this frame is drawn. With no photos to read there is
        // nothing to wait for.
        if (openings_.empty())
            painted_ = true;
        else
            firstFrame_->Start(0, [this] { BeginReading(); });
        return false;
    }
    if (watched != &window_) return false;
    switch (event->type()) {
        case QEvent::ChildRemoved:
            // A modal box's cover goes as the box closes: what waited for it goes on, in a step
            // of its own.
            if (Waiting() && !ModalFormIn(&window_) && !retry_->Active())
                retry_->Start(0, [this] { Resume(); });
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!TakesAsCopy(*drag) || LocalFiles(drag->mimeData()).empty()) return false;
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const Paths files = LocalFiles(drop->mimeData());
            if (!TakesAsCopy(*drop) || files.empty()) return false;
            // Taken in any state of the game: only queued here, so the file manager, which waits
            // for the drop to finish, waits for no reading.
            drop->accept();
            RunHandler([this, &files] { Open(files); });
            return true;
        }
        default:
            return false;
    }
}

PhotoOpener::Opening* PhotoOpener::Find(std::uint64_t id) {
    for (Opening& opening : openings_)
        if (opening.id == id) return &opening;
    return nullptr;
}

void PhotoOpener::Pump() {
    if (!painted_) return;
    if (!listing_)
        for (Opening& opening : openings_)
            if (!opening.listed) {
                StartListing(opening);
                break;
            }
    for (Opening& opening : openings_) {
        if (!opening.listed) break;
        while (reads_ < slots_ && opening.started < opening.files.size())
            StartRead(opening, opening.started++);
        if (reads_ >= slots_) break;
    }
}

void PhotoOpener::Launch(std::function<void(std::stop_token)> work, std::function<void()> done) {
    const std::uint64_t id = nextJob_++;
    jobs_[id] = platform_.worker.Start(std::move(work), [this, id, done = std::move(done)] {
        jobs_.erase(id);
        done();
    });
}

void PhotoOpener::StartListing(Opening& opening) {
    listing_ = true;
    auto listing = std::make_shared<Listing>();
    Launch([paths = opening.paths, room = room_,
            listing](std::stop_token stop) { *listing = List(paths, room, stop); },
           [this, id = opening.id, listing] {
               listing_ = false;
               if (Opening* o = Find(id)) {
                   o->listed = true;
                   o->files = std::move(listing->files);
                   o->skipped = std::move(listing->skipped);
                   o->leftOut = listing->leftOut;
                   if (!o->kept) total_ += o->files.size();
                   room_ -= std::min(room_, o->files.size());
               }
               Pump();
               Deliver();
           });
}

void PhotoOpener::StartRead(Opening& opening, std::size_t index) {
    ++reads_;
    auto read = std::make_shared<Read>();
    Launch(
        [file = opening.files[index], read, budget = budget_,
         kept = opening.kept](std::stop_token stop) {
            *read = ReadPhoto(file, *budget, stop, kept ? &*kept : nullptr);
        },
        [this, id = opening.id, index, read] {
            --reads_;
            if (Opening* o = Find(id)) o->ready.emplace(index, std::move(*read));
            Pump();
            Deliver();
        });
}

void PhotoOpener::Deliver() {
    // A box opened on the way runs a loop of its own, whose steps may bring more photos: they
    // wait in their opening, and this call takes them once the box is closed. So do photos
    // read while a modal form is up in the window: nothing changes under it.
    if (delivering_ || ModalFormIn(&window_)) return;
    delivering_ = true;
    struct Done {
        bool& delivering;
        ~Done() { delivering = false; }
    } done{delivering_};
    while (!openings_.empty()) {
        Opening& opening = openings_.front();
        if (!opening.listed) break;
        for (auto it = opening.ready.find(opening.arrived); it != opening.ready.end();
             it = opening.ready.find(opening.arrived)) {
            Read read = std::move(it->second);
            opening.ready.erase(it);
            ++opening.arrived;
            if (!opening.kept) ++counted_;
            Arrive(opening, std::move(read));
        }
        if (opening.arrived < opening.files.size()) break;
        const std::vector<Skipped> skipped = std::move(opening.skipped);
        const std::size_t leftOut = opening.leftOut;
        const bool kept = opening.kept.has_value();
        // A kept photo that did not come: what it was kept for is told instead.
        const std::function<void()> gone =
            kept && opening.set == 0 ? std::move(opening.gone) : std::function<void()>{};
        openings_.pop_front();
        // What the reads left in the C library's pools of their threads goes back.
        if (openings_.empty()) Launch([](std::stop_token) { photos::HandBackMemory(); }, [] {});
        ShowProgress();
        if (gone)
            RunHandler(gone);
        else if (!kept)
            ReportSkipped(skipped, leftOut);
    }
    ShowProgress();
}

void PhotoOpener::Arrive(Opening& opening, Read read) {
    if (read.skipped) {
        opening.skipped.push_back(std::move(*read.skipped));
        return;
    }
    PictureGame& game = window_.Game();
    if (opening.kept) {
        PhotoSets::Set set;
        set.pictures.push_back(std::move(read.picture));
        opening.set = game.AddPhotoSet(std::move(set));
        RunHandler([&opening] { opening.take(opening.set); });
        return;
    }
    if (opening.set != 0 && opening.inSet < kPicturesPerSet) {
        game.AddPhoto(opening.set, std::move(read.picture));
        ++opening.inSet;
        if (window_.PictureOn() && game.Settings().PictureSet == opening.set &&
            toShow_ != opening.set)
            window_.RefreshChoicePicture();
        return;
    }
    const bool first = opening.set == 0;
    PhotoSets::Set set;
    set.pictures.push_back(std::move(read.picture));
    opening.set = game.AddPhotoSet(std::move(set));
    opening.inSet = 1;
    if (first) {
        toShow_ = opening.set;
        ShowWhenPossible();
    }
}

bool PhotoOpener::Waiting() const {
    return toShow_ != 0 || std::any_of(openings_.begin(), openings_.end(), [](const Opening& o) {
               return !o.ready.empty() || (o.listed && o.arrived >= o.files.size());
           });
}

void PhotoOpener::Resume() {
    Deliver();
    ShowWhenPossible();
}

void PhotoOpener::ShowWhenPossible() {
    if (toShow_ == 0 || ModalFormIn(&window_)) return;
    // A game in play goes on: the set is only offered among the others. A game still being
    // set up is waited for, to see whether it comes to that.
    if (window_.InPlay()) {
        toShow_ = 0;
        return;
    }
    if (!window_.Accepts(PlayCommand::Change)) return;
    const int set = std::exchange(toShow_, 0);
    RunHandler([this, set] {
        if (!window_.PictureOn()) window_.SwitchToPicture();
        window_.ShowPictureSet(set);
        if (!window_.PWybor->Visible()) window_.LWyborClick();
    });
}

void PhotoOpener::ShowProgress() {
    if (std::all_of(openings_.begin(), openings_.end(),
                    [](const Opening& o) { return o.kept.has_value(); })) {
        // Done: the count goes, unless something else has been written since.
        if (!progress_.empty() && platform_.status.Text() == progress_)
            platform_.status.SetHoverText("");
        if (!progress_.empty())
            window_.News().Tell(
                QCoreApplication::translate("PhotoOpener", "Wczytane zdjęcia: %1").arg(counted_));
        progress_.clear();
        counted_ = total_ = 0;
        return;
    }
    const std::string text = QCoreApplication::translate("PhotoOpener", "Wczytuję zdjęcia: %1 z %2")
                                 .arg(counted_)
                                 .arg(total_)
                                 .toStdString();
    if (text == progress_) return;
    // A move's comment, a refusal or the finale keeps the line: the count waits until the
    // line holds none.
    if (HoldsAnswer(platform_)) return;
    // The count is for the eyes; a reader hears the first and, once all are read, the total.
    const bool first = progress_.empty();
    progress_ = text;
    if (first)
        platform_.status.SetText(text);
    else
        platform_.status.SetHoverText(text);
}

PhotoOpener::Listing PhotoOpener::List(const Paths& paths, std::size_t room, std::stop_token stop) {
    Listing listing;
    for (const std::string& path : paths) {
        if (stop.stop_requested()) break;
        if (!IsFolder(path)) {
            if (listing.files.size() < room)
                listing.files.push_back(path);
            else
                ++listing.leftOut;
            continue;
        }
        const std::size_t before = listing.files.size() + listing.leftOut;
        if (!FolderPictures(path, room - std::min(room, listing.files.size()), listing, stop))
            listing.skipped.push_back(
                {ShortName(path),
                 Tr(QT_TRANSLATE_NOOP("PhotoOpener", "folderu nie można odczytać"))});
        else if (listing.files.size() + listing.leftOut == before && !stop.stop_requested())
            listing.skipped.push_back(
                {ShortName(path),
                 Tr(QT_TRANSLATE_NOOP("PhotoOpener", "w folderze nie ma obrazków"))});
    }
    return listing;
}

bool PhotoOpener::FolderPictures(const std::string& folder, std::size_t room, Listing& listing,
                                 const std::stop_token& stop) {
    // An empty listing is no proof of an empty folder: one we may not read says so.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return false;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return false;
    // A folder holds more than pictures: only names that end like one are tried. Names are
    // kept as the system's bytes and ordered by how they are shown.
    const QList<QByteArray> suffixes = QImageReader::supportedImageFormats();
    struct Name {
        QString shown;
        std::string bytes;
    };
    const auto order = [](const Name& a, const Name& b) {
        if (NameOrder(a.shown, b.shown)) return true;
        return !NameOrder(b.shown, a.shown) && a.bytes < b.bytes;
    };
    // The first names in order, whatever the folder's size: the heap's top is the last kept.
    std::priority_queue<Name, std::vector<Name>, decltype(order)> first(order);
    while (!stop.stop_requested()) {
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) break;
        if (!ListedFile(::dirfd(dir.get()), *entry)) continue;
        if (!suffixes.contains(QByteArray::fromStdString(Suffix(entry->d_name)))) continue;
        first.push({photos::ShownName(entry->d_name), entry->d_name});
        if (first.size() > room) {
            first.pop();
            ++listing.leftOut;
        }
    }
    std::vector<std::string> names;
    names.reserve(first.size());
    for (; !first.empty(); first.pop()) names.push_back(first.top().bytes);
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        listing.files.push_back(prefix + *name);
    return true;
}

PhotoOpener::Read PhotoOpener::ReadPhoto(const std::string& file, photos::ReadBudget& budget,
                                         const std::stop_token& stop, const PictureOrigin* kept) {
    Read read;
    // Dropped before it began: nobody waits for its answer.
    if (stop.stop_requested()) return read;
    // Its stamp, for the next run to find it again as it was.
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::Photo;
    std::error_code error;
    origin.name = std::filesystem::absolute(file, error).lexically_normal().string();
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0) {
        origin.size = static_cast<std::uint64_t>(info.st_size);
        origin.mtimeNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    }
    if (kept && (origin.size != kept->size || origin.mtimeNs != kept->mtimeNs)) {
        read.skipped = Skipped{ShortName(file), Why(photos::PhotoFault::Unreadable)};
        return read;
    }
    try {
        read.picture = {file, photos::ToBitmap(photos::ReadThumbnail(file, stop, 1, &budget)),
                        origin};
    } catch (const photos::ReadStopped&) {
        // Dropped between two decode steps: nobody waits for its answer either.
    } catch (const photos::PhotoError& e) {
        read.skipped = Skipped{ShortName(file), Why(e.Fault())};
    } catch (const std::exception&) {
        read.skipped = Skipped{ShortName(file), Why(photos::PhotoFault::Unreadable)};
    }
    return read;
}

void PhotoOpener::CutPhoto(const std::string& file, int scale, Bitmap& board, Bitmap& miniature,
                           photos::ReadBudget& budget) {
    try {
        const photos::CutPicture cut = photos::ReadForBoard(file, {}, scale, &budget);
        Bitmap mini = photos::ToBitmap(cut.miniature);
        board = photos::ToBitmap(cut.board);
        miniature = std::move(mini);
    } catch (const photos::PhotoError& e) {
        throw PhotoCutFailed(SkippedText({{ShortName(file), Why(e.Fault())}}));
    }
}

std::string PhotoOpener::SkippedText(const std::vector<Skipped>& skipped, std::size_t leftOut) {
    std::string text = Tr(QT_TRANSLATE_NOOP("PhotoOpener", "Tych plików nie udało się otworzyć:"));
    for (std::size_t i = 0; i < skipped.size() && i < kListedSkips; ++i)
        text += "\n" + skipped[i].name.toStdString() + " – " + skipped[i].why;
    if (skipped.size() > kListedSkips) {
        const int more = static_cast<int>(skipped.size() - kListedSkips);
        text += '\n';
        text += QCoreApplication::translate("PhotoOpener", "…i jeszcze %n", nullptr, more)
                    .toStdString();
    }
    if (leftOut > 0) {
        const int n = static_cast<int>(std::min(leftOut, std::size_t{INT_MAX}));
        text += '\n';
        text +=
            QCoreApplication::translate("PhotoOpener", "…i pominięto jeszcze %n plików", nullptr, n)
                .toStdString();
    }
    return text;
}

void PhotoOpener::ReportSkipped(const std::vector<Skipped>& skipped, std::size_t leftOut) const {
    if (skipped.empty() && leftOut == 0) return;
    platform_.messageBox.Show(SkippedText(skipped, leftOut), Application::Title());
}
