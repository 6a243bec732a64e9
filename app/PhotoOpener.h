#pragma once
// The player's own photos on the main window: pictures and folders given on the command line or
// dropped on the window become new picture sets after the packs, six pictures to a set. They are
// read on the worker, as many at once as there are cores, and arrive one by one in the order
// given: the first set is shown once its first photo is there and the game can take a change
// (a game in play goes on: the set is only offered), each set grows as its photos arrive, and
// the status line counts them while no answer of the game needs it. Photos given while others
// are read queue behind them. At most kMaxPhotos are read over the whole run: the rest are
// counted, never read. A file that cannot be used is skipped; once all of one opening are
// read, one error box lists the skipped files and why, and how many were left out.
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "gamedata/Platform.h"
#include "photos/ReadBudget.h"
#include "picture/PictureSource.h"

class TFPuzzle;

class PhotoOpener : public QObject {
public:
    // Thumbnails of 10,000 photos take about 240 MB, and make 1,667 sets.
    static constexpr std::size_t kMaxPhotos = 10'000;

    struct Skipped {
        QString name;
        std::string why;
    };
    // Paths are the system's bytes, whatever their encoding: a name that is no UTF-8 is opened
    // as it is and shown with what cannot be decoded replaced.
    using Paths = std::vector<std::string>;
    struct Listing {
        Paths files;
        std::vector<Skipped> skipped;
        std::size_t leftOut = 0;  // pictures past the room given
    };
    // The files the paths name, folders by their pictures in a file manager's order, at most
    // room of them; the rest only counted. Stops early, with what it has, once stop is asked.
    static Listing List(const Paths& paths, std::size_t room, std::stop_token stop = {});

    // Lets window take drops of files from a file manager, and hands its game the photo cutter.
    PhotoOpener(TFPuzzle& window, Platform& platform);
    ~PhotoOpener() override;
    PhotoOpener(const PhotoOpener&) = delete;
    PhotoOpener& operator=(const PhotoOpener&) = delete;

    // The command line's pictures, at start: they replace the start-up's first picture. Read
    // once the window's first frame is drawn, which they would otherwise hold up.
    void OpenAtStart(const Paths& paths);
    // Dropped pictures, whatever the game is doing: read behind any still being read, and
    // shown once the game can take a change.
    void Open(const Paths& paths);
    // The photo of a kept game or choice, at start: read first, as the others are, once its
    // stamp is still the file's, and handed to ready (the number of the set it makes) rather
    // than shown; gone when it is not there, has changed or cannot be read. Nothing counted,
    // nothing told: the memory tells what it has to.
    void OpenKept(const PictureOrigin& origin, std::function<void(int set)> ready,
                  std::function<void()> gone);
    // Whether photos are still being read.
    bool Reading() const { return !openings_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one job brings back: a photo's thumbnail, or why its file was skipped.
    struct Read {
        PhotoPicture picture;
        std::optional<Skipped> skipped;
    };
    // The files of one command line or drop, read in their order.
    struct Opening {
        std::uint64_t id = 0;
        Paths paths;
        bool listed = false;
        Paths files;
        std::vector<Skipped> skipped;
        std::size_t leftOut = 0;
        std::map<std::size_t, Read> ready;  // read, waiting for the files before them
        std::size_t started = 0;
        std::size_t arrived = 0;
        int set = 0;  // the photo set its photos fill
        int inSet = 0;
        // A kept photo's: its stamp, and who takes it instead of the window.
        std::optional<PictureOrigin> kept;
        std::function<void(int)> take;
        std::function<void()> gone;
    };

    // The pictures of a folder (not of its subfolders), the first room of them by name added
    // to listing, the rest counted. False when the folder cannot be read.
    static bool FolderPictures(const std::string& folder, std::size_t room, Listing& listing,
                               const std::stop_token& stop);
    // A kept photo is read only while it is as its stamp says.
    static Read ReadPhoto(const std::string& file, photos::ReadBudget& budget,
                          const std::stop_token& stop, const PictureOrigin* kept = nullptr);
    // Cuts a chosen photo; a failure is worded as the skipped files are.
    static void CutPhoto(const std::string& file, int scale, Bitmap& board, Bitmap& miniature,
                         photos::ReadBudget& budget);
    static std::string SkippedText(const std::vector<Skipped>& skipped, std::size_t leftOut = 0);

    Opening* Find(std::uint64_t id);
    void BeginReading();
    // Starts what may start: the listing of the first opening not listed, and reads up to one a
    // core, in order.
    void Pump();
    void Launch(std::function<void(std::stop_token)> work, std::function<void()> done);
    void StartListing(Opening& opening);
    void StartRead(Opening& opening, std::size_t index);
    // Hands over what has been read, in order, and closes the openings read to their end.
    void Deliver();
    void Arrive(Opening& opening, Read read);
    // Whether photos read or a set to show wait to be handed on.
    bool Waiting() const;
    // What waited for the game or for a modal form goes on.
    void Resume();
    void ShowWhenPossible();
    void ShowProgress();
    void ReportSkipped(const std::vector<Skipped>& skipped, std::size_t leftOut) const;

    TFPuzzle& window_;
    Platform& platform_;
    const std::size_t slots_;
    // Every read of the run takes its memory from here, however many run at once.
    std::shared_ptr<photos::ReadBudget> budget_;
    std::deque<Opening> openings_;
    std::uint64_t nextOpening_ = 0;
    std::size_t reads_ = 0;
    std::size_t room_ = kMaxPhotos;  // photos still to be read in this run
    bool listing_ = false;
    bool delivering_ = false;
    std::size_t counted_ = 0;
    std::size_t total_ = 0;
    std::string progress_;
    int toShow_ = 0;  // a set waiting for the game to take a change
    std::unique_ptr<Timer> retry_;
    bool painted_ = false;
    std::unique_ptr<Timer> firstFrame_;
    std::uint64_t nextJob_ = 0;
    // Last: destroyed first, which cancels them before anything their steps use goes.
    std::map<std::uint64_t, std::unique_ptr<Job>> jobs_;
};
