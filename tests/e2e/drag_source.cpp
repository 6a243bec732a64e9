// A small window that drags files as a file manager does: a press on it starts a drag of the
// files named on its command line, as a list of URLs; it ends when the drag does.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);  // owned by this
        auto* mime = new QMimeData;    // owned by drag
        mime->setUrls(urls_);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        QApplication::exit(done == Qt::CopyAction ? 0 : 1);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkYellow); }

private:
    QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The compositor's rules find it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("klockownia-drag-source"));
    QList<QUrl> urls;
    for (const QString& path : QApplication::arguments().mid(1))
        urls.push_back(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    DragSource window(std::move(urls));
    window.resize(100, 100);
    window.show();
    return QApplication::exec();
}
