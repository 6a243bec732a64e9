#pragma once
// News for a listening screen reader: what a sighted player sees change on the board, the status
// line and the counter, told in words. Every part told while one handler runs is spoken as one
// utterance once the loop turns, leads first; a newer utterance cuts off an older one the reader
// is still speaking, so a quick run of keys never queues stale speech.
//
// Qt 6.8 brought an announcement event for this. Older Qt has none, and the name and description
// changes it sends reach Orca as objects, not texts, so nothing of them is spoken; what Orca
// speaks of any application is a notification appearing. Each utterance is such a notification,
// a child of the status bar (so Orca says no role word before it).
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>

class QTimer;

class ReaderNews {
public:
    // The status bar the notifications belong to; the news goes quiet once it is gone.
    explicit ReaderNews(QWidget* statusBar);
    ~ReaderNews();
    ReaderNews(const ReaderNews&) = delete;
    ReaderNews& operator=(const ReaderNews&) = delete;

    // A part of this turn's utterance, after the leads and the status line's text.
    void Tell(const QString& text);
    // A part before the others (the move, ahead of the comment it earned).
    void Lead(const QString& text);
    // The status line's text, after the leads: only the last of a turn, which is what the line
    // shows once the handler is over.
    void Status(const QString& text);
    // While held, the parts wait (a classic tile on its way: its comment comes when it lands).
    void Hold(bool held);
    // The waiting parts go no sooner than in ms: after a change that floods a reader with
    // events (a board's every tile enabled again) Orca drops the oldest it has not read.
    void Defer(int ms);
    // The utterance now, if any part waits and nothing holds it; the loop's next turn does it.
    void Flush();

    // The last utterance, whether or not a reader listened.
    const QString& Last() const { return last_; }

private:
    void FlushSoon();

    QPointer<QWidget> statusBar_;
    QPointer<QTimer> timer_;
    QStringList leads_;
    QString status_;
    QStringList parts_;
    QString last_;
    bool held_ = false;
    int deferMs_ = 0;
    std::deque<unsigned> shown_;  // the notifications' QAccessible::Id; Qt's registry owns them
};
