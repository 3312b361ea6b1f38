#include "platform/ProgramIcon.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The built-in sizes, each read only when a window first asks for a size it
// serves. QIcon::addFile would read every size at once (most of the work of
// an empty window's start) and ask every image plugin whether it reads each.
class BuiltInIconEngine : public QIconEngine {
public:
    explicit BuiltInIconEngine(QMap<int, QString> files) : files_(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The smallest built-in size that covers the request, else the largest.
        const int wanted = std::max(size.width(), size.height());
        auto file = files_.lowerBound(wanted);
        if (file == files_.end())
            --file;
        QPixmap& read = read_[file.key()];
        if (read.isNull()) {
            QImageReader reader(file.value(), "png");
            reader.setAutoDetectImageFormat(false);
            read = QPixmap::fromImage(reader.read());
        }
        const QPixmap sized = read.size() == size || read.isNull()
                                  ? read
                                  : read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Greyed as the style greys any icon.
        if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, sized, &option);
        }
        return sized;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(files_.lastKey(), files_.lastKey()));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : files_.keys())
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }
    QString key() const override { return QStringLiteral("BuiltInIconEngine"); }

private:
    QMap<int, QString> files_;
    QMap<int, QPixmap> read_;
};

}

QIcon ProgramIcon()
{
    const QDir builtIn(QStringLiteral(":/icons"));
    QMap<int, QString> files;
    for (const QString& file : builtIn.entryList({QStringLiteral("*.png")}, QDir::Files))
        files.insert(file.section(u'.', 0, 0).toInt(), builtIn.filePath(file));
    if (files.isEmpty())
        return QIcon::fromTheme(QCoreApplication::applicationName());
    return QIcon(new BuiltInIconEngine(std::move(files)));
}

}
