#pragma once
// The player's own photos on the main window: pictures and folders given on the command line or
// dropped on the window become new picture sets after the packs, six pictures to a set, and
// the first new set is shown at once. A file that cannot be used is skipped; one error box
// lists the skipped files and why.
#include <QObject>
#include <QStringList>

#include <string>
#include <vector>

#include "board/GameSettings.h"
#include "gamedata/Platform.h"

class TFPuzzle;

class PhotoOpener : public QObject {
public:
    // Lets window take drops of files from a file manager.
    PhotoOpener(TFPuzzle& window, GameSettings& settings, Platform& platform);

    // The command line's pictures, at start: they replace the start-up's first picture, whose
    // load may still be on its pause.
    void OpenAtStart(const QStringList& paths);
    // Dropped pictures: like any change of set, nothing happens while a game is busy.
    void Open(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Skipped {
        QString name;
        std::string why;
    };
    void AddAndShow(const QStringList& paths);
    // The pictures of a folder (not of its subfolders), sorted by name.
    static QStringList FolderPictures(const QString& folder);
    void ReportSkipped(const std::vector<Skipped>& skipped) const;

    TFPuzzle& window_;
    GameSettings& settings_;
    Platform& platform_;
};
