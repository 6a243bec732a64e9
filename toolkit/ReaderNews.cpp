#include "toolkit/ReaderNews.h"

#include <QAccessible>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// The notification: no object of its own, a child of the status bar only by its parent link, so
// the tree a reader walks is unchanged.
class NewsReader : public QAccessibleInterface {
public:
    explicit NewsReader(QWidget* statusBar) : statusBar_(statusBar) {}

    bool isValid() const override { return !statusBar_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return statusBar_ ? statusBar_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return statusBar_ ? QAccessible::queryAccessibleInterface(statusBar_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!statusBar_) return {};
        return QRect(statusBar_->mapToGlobal(QPoint(0, 0)), statusBar_->size());
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !statusBar_ || !statusBar_->isVisible();
        return s;
    }

    QString text_;

private:
    QPointer<QWidget> statusBar_;
};

ReaderNews::ReaderNews(QWidget* statusBar) : statusBar_(statusBar) {
    if (statusBar == nullptr) return;
    timer_ = new QTimer(statusBar);  // owned by the status bar
    timer_->setSingleShot(true);
    QObject::connect(timer_.data(), &QTimer::timeout, [this] {
        deferMs_ = 0;
        Flush();
    });
}

ReaderNews::~ReaderNews() {
    delete timer_.data();
    if (readerId_ != 0 && QAccessible::accessibleInterface(readerId_) != nullptr)
        QAccessible::deleteAccessibleInterface(readerId_);
}

void ReaderNews::Tell(const QString& text) {
    const QString words = text.simplified();
    if (words.isEmpty()) return;
    parts_ << words;
    FlushSoon();
}

void ReaderNews::Lead(const QString& text) {
    const QString words = text.simplified();
    if (words.isEmpty()) return;
    leads_ << words;
    FlushSoon();
}

void ReaderNews::Hold(bool held) {
    held_ = held;
    if (!held_) FlushSoon();
}

void ReaderNews::Defer(int ms) {
    deferMs_ = std::max(deferMs_, ms);
    if (timer_ && timer_->isActive()) timer_->start(deferMs_);
}

void ReaderNews::FlushSoon() {
    if (held_ || !timer_ || timer_->isActive()) return;
    timer_->start(deferMs_);
}

void ReaderNews::Flush() {
    if (held_ || (leads_.isEmpty() && parts_.isEmpty())) return;
    QStringList all = leads_ + parts_;
    leads_.clear();
    parts_.clear();
    all.removeDuplicates();  // a text told twice in one turn is one answer
    // Each part a sentence of its own, so the reader pauses between them.
    for (QString& part : all)
        if (!part.back().isPunct()) part += QLatin1Char('.');
    last_ = all.join(QLatin1Char(' '));
    if (!statusBar_ || !QAccessible::isActive() || !statusBar_->isVisible()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(statusBar_.data(), last_);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    if (readerId_ == 0 || QAccessible::accessibleInterface(readerId_) == nullptr) {
        reader_ = new NewsReader(statusBar_.data());
        readerId_ = QAccessible::registerAccessibleInterface(reader_);
    }
    reader_->text_ = last_;
    // Appearing is what a reader speaks: gone first, so that each utterance appears anew.
    QAccessibleEvent hide(reader_, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hide);
    QAccessibleEvent show(reader_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
#endif
}
