#include "app/PhotoOpener.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "app/UPuzzle.h"
#include "board/SharedConstants.h"
#include "photos/PhotoCut.h"
#include "toolkit/TextWrap.h"

namespace {

// At most this many skipped files are named; a box lists no more lines than it can show.
constexpr std::size_t kListedSkips = 8;
// A file name longer than this keeps its start and its end.
constexpr qsizetype kShownNameChars = 40;

QString ShortName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return ShortenWord(name.isEmpty() ? path : name, kShownNameChars);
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

std::string Why(photos::PhotoFault fault) {
    switch (fault) {
    case photos::PhotoFault::Unreadable:
        return QCoreApplication::translate("PhotoOpener", "nie można go odczytać").toStdString();
    case photos::PhotoFault::NotAPicture:
        return QCoreApplication::translate("PhotoOpener", "to nie jest obrazek").toStdString();
    case photos::PhotoFault::Damaged:
        return QCoreApplication::translate("PhotoOpener", "obrazek jest uszkodzony").toStdString();
    case photos::PhotoFault::TooLarge:
        return QCoreApplication::translate("PhotoOpener", "obrazek jest za duży").toStdString();
    }
    return {};
}

QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    return files;
}

// A copy, whatever the file manager proposes: told the files were moved, it would delete them.
bool TakesAsCopy(QDropEvent& event) {
    if (!(event.possibleActions() & Qt::CopyAction)) return false;
    event.setDropAction(Qt::CopyAction);
    return true;
}

// Decoding takes a while; the pointer says so.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

PhotoOpener::PhotoOpener(TFPuzzle& window, GameSettings& settings, Platform& platform)
    : window_(window), settings_(settings), platform_(platform) {
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

void PhotoOpener::OpenAtStart(const QStringList& paths) {
    if (paths.isEmpty()) return;
    RunHandler([this, &paths] { AddAndShow(paths); });
}

void PhotoOpener::Open(const QStringList& paths) {
    if (paths.isEmpty() || !window_.Accepts(PlayCommand::Change)) return;
    RunHandler([this, &paths] { AddAndShow(paths); });
}

bool PhotoOpener::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!TakesAsCopy(*drag) || LocalFiles(drag->mimeData()).isEmpty()) return false;
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (!TakesAsCopy(*drop) || files.isEmpty()) return false;
        drop->accept();
        // The file manager waits for the drop to finish: the pictures are read after it.
        QTimer::singleShot(0, this, [this, files] { Open(files); });
        return true;
    }
    default: return false;
    }
}

QStringList PhotoOpener::FolderPictures(const QString& folder) {
    // A folder holds more than pictures: only names that end like one are tried.
    const QList<QByteArray> suffixes = QImageReader::supportedImageFormats();
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return NaturalLess(a.fileName(), b.fileName());
    });
    QStringList files;
    for (const QFileInfo& entry : entries)
        if (suffixes.contains(entry.suffix().toLower().toUtf8())) files.push_back(entry.filePath());
    return files;
}

void PhotoOpener::AddAndShow(const QStringList& paths) {
    std::vector<Skipped> skipped;
    std::vector<PhotoPicture> pictures;
    const auto read = [&](const QString& file) {
        try {
            // Only the cut pictures are kept, never the photo itself.
            const photos::CutPicture cut = photos::CutForBoard(photos::ReadPicture(file));
            pictures.push_back({photos::ToBitmap(cut.board), photos::ToBitmap(cut.miniature)});
        } catch (const photos::PhotoError& e) {
            skipped.push_back({ShortName(file), Why(e.Fault())});
        }
    };
    {
        const WaitCursor wait;
        for (const QString& path : paths) {
            if (!QFileInfo(path).isDir()) {
                read(path);
                continue;
            }
            const QStringList files = FolderPictures(path);
            if (files.isEmpty())
                skipped.push_back(
                    {ShortName(path),
                     QCoreApplication::translate("PhotoOpener", "w folderze nie ma obrazków")
                         .toStdString()});
            for (const QString& file : files) read(file);
        }
    }
    int firstSet = 0;
    for (std::size_t start = 0; start < pictures.size(); start += kPicturesPerSet) {
        PhotoSets::Set set;
        const std::size_t end = std::min(pictures.size(), start + kPicturesPerSet);
        for (std::size_t i = start; i < end; ++i) set.pictures.push_back(std::move(pictures[i]));
        std::vector<QImage> boards;
        for (const PhotoPicture& p : set.pictures) boards.push_back(photos::ViewOf(p.board));
        set.choice = photos::ToBitmap(photos::ChoicePicture(boards));
        boards.clear();
        const int number = window_.Game().AddPhotoSet(std::move(set));
        if (firstSet == 0) firstSet = number;
    }
    if (firstSet != 0) {
        if (!settings_.PictureMode) window_.LObrazkowaClick();
        window_.ShowPictureSet(firstSet);
        if (!window_.PWybor->Visible()) window_.LWyborClick();
    }
    ReportSkipped(skipped);
}

void PhotoOpener::ReportSkipped(const std::vector<Skipped>& skipped) const {
    if (skipped.empty()) return;
    std::string text =
        QCoreApplication::translate("PhotoOpener", "Tych plików nie udało się otworzyć:")
            .toStdString();
    for (std::size_t i = 0; i < skipped.size() && i < kListedSkips; ++i)
        text += "\n" + skipped[i].name.toStdString() + " – " + skipped[i].why;
    if (skipped.size() > kListedSkips) {
        const int more = static_cast<int>(skipped.size() - kListedSkips);
        text += '\n';
        text +=
            QCoreApplication::translate("PhotoOpener", "…i jeszcze %n", nullptr, more).toStdString();
    }
    platform_.messageBox.Show(text, Application::Title());
}
