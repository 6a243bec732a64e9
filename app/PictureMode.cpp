/*
 * Connects the window's shared mode interface to the picture game: level picks, board focus,
 * reader descriptions, and the picture choice or game kept between runs. Set numbers run through
 * the built-in sets first and then the packs, so a pack's number can shift; what is kept therefore
 * carries an origin too, which OriginOf writes and SetOf checks again. Built-in and pack pictures
 * are put in place at once through Choose. A photo goes through ReadLater, which parks the
 * finished set in waiting_, and UseWhenFree applies it when the window can take a change and the
 * start is still wanted.
 */
#include "app/PictureMode.h"

#include <QCoreApplication>

#include <sys/stat.h>

#include <filesystem>
#include <tuple>
#include <utility>

#include "app/GameAccessibility.h"
#include "app/LabelColors.h"
#include "app/UPuzzle.h"
#include "keep/KeptChoices.h"
#include "toolkit/ControlBase.h"

namespace {

// The file's size and modification time, when it is a file.
std::optional<std::pair<std::uint64_t, std::int64_t>> Stamp(const std::string& file) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as that file; a folder, a device or a
    // failed call gives nothing.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Seconds are widened to 64 bits before the multiplication and joined with the nanoseconds in
    // one number: 2 s and 5 ns become 2'000'000'005.
    return std::pair{
        static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// QT_TRANSLATE_NOOP only marks the texts for the TFPuzzle context and hands back the Polish
// literal, so the look holds them untranslated.
WindowMode::Look PictureLook() {
    return {
        {"PPoziomGraf", "Image2", "PKulkaGraf", "Image3", "LGraf", "SuwakGraf"},
        kPictureLevelBalls,
        0,
        QT_TRANSLATE_NOOP("TFPuzzle", "Aktualne ustawienia: Klockownia obrazkowa, poziom: %1"),
        QT_TRANSLATE_NOOP("TFPuzzle", "Ustawia planszę obrazkową - układamy fragmenty obrazka")};
}

}  // namespace

// readPhoto_ starts empty: ReadKeptPhotosWith has to be called before a kept photo is asked for,
// or ReadLater reports that photo as gone.
PictureMode::PictureMode(TFPuzzle& window)
    : WindowMode(window.Game(), window.PTlo, window.Store(), window.LObrazkowa, PictureLook()),
      window_(window),
      game_(window.Game()),
      retry_(window.GamePlatform().scheduler.NewTimer()) {}

void PictureMode::Enter() {
    window_.LWybor->SetFontColor(kLabelWhite);
    game_.RefreshBoardPicture();
}

void PictureMode::Leave() {
    window_.LWybor->SetFontColor(kLabelSilver);
    window_.HidePictureBoard();
}

// The ball is turned into a side through the slider's table, the reverse of BallOf in Choose. The
// side is set before the refresh, which would otherwise work from the old one.
void PictureMode::PickLevel(int ball) {
    game_.SetSide(Levels().Ball(ball).level);
    game_.RefreshBoardPicture();
}

std::vector<QWidget*> PictureMode::BoardStops() const {
    return {window_.ImObraz};
}

void PictureMode::DescribeBoard() {
    // The callback below holds a reference to this geometry, not a copy, so the geometry has to
    // outlive the description.
    const PictureBoard& geometry = game_.Geometry();
    GameReaders::DescribeBoard(window_.ImObraz, game_,
                               {false, [&geometry](int cell) {
                                    const Rect r = geometry.CellRect(cell);
                                    // QRect takes a width and a height where Rect holds edges:
                                    // Left 10 and Right 60 give a width of 50.
                                    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
                                }});
}

void PictureMode::ShowTileNumbers(bool on) {
    window_.ShowBoardNumbers(on);
}

std::vector<ResultsRow> PictureMode::ResultsRows() const {
    std::vector<ResultsRow> rows;
    // One arg call fills both %1 places, so level 4 reads "Obrazkowa 4×4".
    for (const LevelBall& ball : kPictureLevelBalls)
        rows.push_back(
            {{ResultLevel::Kind::Picture, ball.level},
             QCoreApplication::translate("ResultsBox", "Obrazkowa %1×%1").arg(ball.level)});
    return rows;
}

QWidget* PictureMode::CellsControl() const {
    return window_.ImObraz;
}

bool PictureMode::NumberedCells() const {
    return false;
}

bool PictureMode::BoardHasKeyboard() const {
    return window_.ImObraz->hasFocus();
}

void PictureMode::ShowCursor(int cell, bool takeKeyboard) {
    // The board image draws its focus round this cell, and Space or Enter click its middle.
    const Rect r = game_.Geometry().CellRect(cell);
    window_.ImObraz->SetFocusRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    window_.ImObraz->update();
    // The focus rectangle moves in either case; takeKeyboard decides only whether the image may
    // also take the focus, and then only if it is visible and does not have it yet.
    if (takeKeyboard && window_.ImObraz->isVisible() && !window_.ImObraz->hasFocus())
        window_.ImObraz->setFocus(Qt::OtherFocusReason);
}

// The kept number is used for built-in sets only. A pack is looked up by its file name and gets
// the number it has in the present list.
int PictureMode::SetOf(const PictureOrigin& origin, int set) {
    switch (origin.kind) {
        case PictureOrigin::Kind::Builtin:
            return set >= 1 && set <= kBuiltinSets ? set : 0;
        case PictureOrigin::Kind::Pack: {
            // The lookup needs the list of packs, which may not have been made yet this early in
            // the start.
            if (!game_.PacksDiscovered()) game_.DiscoverPacks(window_.StartDir());
            const PicturePacks& packs = game_.Packs();
            for (int pack = 0; pack < packs.Count(); ++pack) {
                const std::string file = packs.PackPath(pack);
                if (std::filesystem::path(file).filename() != origin.name) continue;
                const auto stamp = Stamp(file);
                // Size and time must both match, or the kept picture could come from other
                // contents under the same name. The first pack with the name decides; pack 0
                // becomes set kBuiltinSets + 1.
                return stamp && stamp->first == origin.size && stamp->second == origin.mtimeNs
                           ? kBuiltinSets + 1 + pack
                           : 0;
            }
            return 0;
        }
        case PictureOrigin::Kind::Photo:
            // Read on the worker after the start (ReadLater).
            return 0;
    }
    return 0;
}

PictureOrigin PictureMode::OriginOf(int set, int picture) {
    // One answer is remembered, so keeping the same picture again does not look at the disk. The
    // stamp is thus from the first look: if the pack changes after that, SetOf will not match it
    // on the next start.
    if (origin_.set == set && origin_.picture == picture) return origin_.from;
    PictureOrigin from;
    const int packs = game_.Packs().Count();
    // The reverse of the numbering in SetOf: with 3 packs, sets kBuiltinSets + 1 to kBuiltinSets +
    // 3 are packs 0 to 2. Without a stamp the name is kept alone, with the default size and time.
    if (set > kBuiltinSets && set <= kBuiltinSets + packs) {
        from.kind = PictureOrigin::Kind::Pack;
        const std::string file = game_.Packs().PackPath(set - kBuiltinSets - 1);
        from.name = std::filesystem::path(file).filename().string();
        if (const auto stamp = Stamp(file)) std::tie(from.size, from.mtimeNs) = *stamp;
    } else if (const PhotoPicture* photo = game_.PhotoAt(set, picture)) {
        // Stamped when it was read, on the worker.
        from = photo->origin;
    }
    origin_ = {set, picture, from};
    return from;
}

void PictureMode::Choose(int side, int set, int picture) {
    game_.SetSide(side);
    // A side with no ball gives 0 and leaves the slider's mark where it was.
    if (const int ball = Levels().BallOf(side)) Levels().Mark(ball);
    game_.ChooseSet(set);
    game_.ChoosePicture(picture);
    if (set != 1) {
        try {
            // The set may hold fewer pictures than the kept number says; picture 1 is taken then.
            // An exception here or in the refresh falls back to set 1.
            if (picture > game_.PictureCount()) game_.ChoosePicture(1);
            window_.RefreshChoicePicture();
        } catch (const std::exception&) {
            game_.ChooseSet(1);
        }
    }
    // Last, so that the frame goes to the choice finally settled on, a fallback included.
    window_.MoveChoiceFrame();
}

void PictureMode::KeepChoices(KeptChoices& choices) {
    const PictureSettings& picture = game_.Settings();
    choices.SetNumber(choice::kPictureSide, picture.PictureSize);
    choices.SetNumber(choice::kPictureSet, picture.PictureSet);
    choices.SetNumber(choice::kPicture, picture.PictureNumber);
    // The set number alone cannot tell which pack or photo it meant, so the origin is kept beside
    // it for UseChoices.
    choices.Set(choice::kPictureFrom,
                FormatPictureOrigin(OriginOf(picture.PictureSet, picture.PictureNumber)));
}

// Returns true only when a photo was asked for. The kept side applies at once even then: side 6
// with a photo starts as side 6, set 1, picture 1, and the photo's set follows.
bool PictureMode::UseChoices(const KeptChoices& choices, bool, KeptLater later) {
    const PictureSettings& settings = game_.Settings();
    const int side =
        static_cast<int>(choices.Number(choice::kPictureSide, 4, 7).value_or(settings.PictureSize));
    int set = 1;
    int picture = 1;
    bool photo = false;
    if (const auto keptSet = choices.Number(choice::kPictureSet, 1, 100000)) {
        // No origin text counts as "builtin", and text that does not parse gives a default origin.
        const PictureOrigin from =
            ParsePictureOrigin(choices.Text(choice::kPictureFrom).value_or("builtin"))
                .value_or(PictureOrigin{});
        photo = from.kind == PictureOrigin::Kind::Photo;
        if (photo) {
            // Picture 1 of set 1 until the photo is there.
            ReadLater(from, later, [this](int photoSet) { window_.ShowPictureSet(photoSet); });
        } else {
            set = SetOf(from, static_cast<int>(*keptSet));
            picture = static_cast<int>(choices.Number(choice::kPicture, 1, 6).value_or(1));
            // A pack that is gone or changed is reported and replaced by set 1, picture 1; the
            // kept side still holds.
            if (set == 0) {
                later.gone();
                set = 1;
                picture = 1;
            }
        }
    }
    // Nothing kept: the start is the same as ever.
    if (side != settings.PictureSize || set != 1 || picture != 1) Choose(side, set, picture);
    return photo;
}

bool PictureMode::KeepGame(SavedGame& game) {
    const PictureSettings& settings = game_.Settings();
    game.mode = SavedGame::Mode::Picture;
    game.level = settings.PictureSize;
    game.set = settings.PictureSet;
    game.picture = settings.PictureNumber;
    game.from = OriginOf(game.set, game.picture);
    return true;
}

// The solved board is made from the save's side before the origin is looked at, so the caller has
// it for Gone and FitsLater too.
WindowMode::SaveFit PictureMode::FitSave(SavedGame& save, SlidingBoard& solved) {
    if (save.mode != SavedGame::Mode::Picture) return SaveFit::NotMine;
    solved = SlidingBoard(save.level);
    if (save.from.kind == PictureOrigin::Kind::Photo) return SaveFit::FitsLater;
    const int set = SetOf(save.from, save.set);
    if (set == 0) return SaveFit::Gone;
    // The save is rewritten to the number the set has now, which Resume then passes on without
    // looking it up again.
    save.set = set;
    return SaveFit::Fits;
}

void PictureMode::Resume(const SavedGame& save, KeptLater later) {
    // Everything is captured by value, since for a photo this runs after Resume has returned. Side
    // and picture go in before the saved play, which belongs to that board.
    const auto putBack = [this, later, side = save.level, picture = save.picture,
                          play = save.play](int set) {
        Choose(side, set, picture);
        game_.ResumePicture(play, later.resumed);
    };
    if (save.from.kind == PictureOrigin::Kind::Photo)
        ReadLater(save.from, later, putBack);
    else
        putBack(save.set);
}

void PictureMode::ReadLater(const PictureOrigin& origin, KeptLater later,
                            std::function<void(int)> use) {
    if (!readPhoto_) {
        later.take();
        later.gone();
        return;
    }
    readPhoto_(
        origin,
        [this, later, use = std::move(use)](int set) {
            // Asked again here because the player may have changed the start while the photo was
            // being read.
            if (!later.wanted()) return;
            // Overwrites a photo still waiting, so only the latest one read is put in place.
            waiting_ = {later, [use, set] { use(set); }};
            UseWhenFree();
        },
        [later] {
            if (!later.wanted()) return;
            later.take();
            later.gone();
        });
}

void PictureMode::UseWhenFree() {
    if (!waiting_.use || !waiting_.later.wanted()) {
        waiting_ = {};
        return;
    }
    // The start's own picture may still be loading; a box may be up over the window.
    if (!window_.Accepts(PlayCommand::Change) || ModalFormIn(&window_)) {
        // Each try arms the next one, until the window is free or the photo is no longer wanted.
        retry_->Start(10, [this] { UseWhenFree(); });
        return;
    }
    // Emptied before use runs, so that a call of UseWhenFree from inside it finds nothing and the
    // photo is not applied twice.
    Waiting waiting = std::exchange(waiting_, {});
    waiting.later.take();
    RunHandler([&waiting] { waiting.use(); });
}
