#include "toolkit/ReaderNews.h"

#include <QAccessible>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t kKept = 4;
}  // namespace

// A notification: no object of its own, a child of the status bar only by its parent link, so
// the tree a reader walks is unchanged.
class NewsReader : public QAccessibleInterface {
public:
    NewsReader(QWidget* statusBar, QString text) : text_(std::move(text)), statusBar_(statusBar) {}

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

private:
    QString text_;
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
    for (const unsigned id : shown_)
        if (QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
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

void ReaderNews::Status(const QString& text) {
    status_ = text.simplified();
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
    if (held_ || (leads_.isEmpty() && status_.isEmpty() && parts_.isEmpty())) return;
    QStringList all = leads_;
    if (!status_.isEmpty()) all << status_;
    all += parts_;
    leads_.clear();
    status_.clear();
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
    // A notification of its own for each utterance: the reader asks for its text after the
    // event, maybe after the next one. The last few stay for a reader still asking.
    auto* reader = new NewsReader(statusBar_.data(), last_);
    shown_.push_back(QAccessible::registerAccessibleInterface(reader));
    QAccessibleEvent show(reader, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
    while (shown_.size() > kKept) {
        if (QAccessible::accessibleInterface(shown_.front()) != nullptr)
            QAccessible::deleteAccessibleInterface(shown_.front());
        shown_.pop_front();
    }
#endif
}
