// Build helper: renders an SVG icon into PNG files of the given sizes, as
// render-icon ICON.svg OUT_FOLDER SIZE...; each goes to OUT_FOLDER/SIZE.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Draws one SVG picture onto a transparent square image for each size named on the command line
// and saves it as a PNG, stopping at the first that fails; wrong usage returns 2, other failures
// 1.
int main(int argc, char** argv)
{
    // Set before QGuiApplication is made, because its constructor picks the platform plugin; with
    // this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon ICON.svg OUT_FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render-icon: %s is no SVG picture\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    for (int i = 3; i < argc; ++i) {
        // A word that is no number gives 0, which the size test below turns into a failure.
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        if (size <= 0 || !image.save(out.filePath(QString::number(size) + ".png"))) {
            std::fprintf(stderr, "render-icon: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
